"""Building blocks of the window template generators (scripts/gen_*_windows.py)."""
