#!/usr/bin/env python3
"""Reads schemas/MessageIds.txt, the one list of message ids, and checks it against the schemas.

Every top-level message of schemas/ whose name starts with C2S_, S2C_, L2B_ or B2L_ travels on its
own and needs an id; every name the list gives must be such a message. The build runs the check, so
a request added to a schema without its id fails there, not only in a test.

Usage: scripts/message_ids.py [schema folder] [stamp file to touch on success]
"""
import pathlib
import re
import sys

SCHEMAS = pathlib.Path(__file__).resolve().parent.parent / "schemas"
TRAVELLING = ("C2S_", "S2C_", "L2B_", "B2L_")
NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


class MessageIdError(ValueError):
    pass


def read(path=SCHEMAS / "MessageIds.txt"):
    """The ids in list order: message class name -> id."""
    ids = {}
    block = None
    offset = 0
    for number, raw in enumerate(pathlib.Path(path).read_text().splitlines(), start=1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        where = f"{path}:{number}"
        if line.startswith("block "):
            value = line[len("block "):].strip()
            if not value.isdigit() or int(value) % 1000 != 0:
                raise MessageIdError(f"{where}: a block starts at a multiple of 1000, not {value!r}")
            if block is not None and int(value) <= block:
                raise MessageIdError(f"{where}: blocks go up, {value} follows {block}")
            block, offset = int(value), 0
            continue
        if block is None:
            raise MessageIdError(f"{where}: {line!r} comes before any block line")
        if not NAME.fullmatch(line):
            raise MessageIdError(f"{where}: {line!r} is not a message name")
        if line in ids:
            raise MessageIdError(f"{where}: {line} is listed twice")
        offset += 1
        if offset >= 1000 or block + offset > 0xFFFF:
            raise MessageIdError(f"{where}: {line} runs out of its block's ids")
        ids[line] = block + offset
    return ids


def schema_messages(folder=SCHEMAS):
    """Top-level message names of every schema file, with the file that declares each."""
    found = {}
    for proto in sorted(pathlib.Path(folder).rglob("*.proto")):
        for match in re.finditer(r"^message\s+([A-Za-z0-9_]+)", proto.read_text(), re.MULTILINE):
            found.setdefault(match.group(1), proto.name)
    return found


def problems(ids, messages):
    listed = [f"{name} has no id in MessageIds.txt (declared in {file})"
              for name, file in messages.items() if name.startswith(TRAVELLING) and name not in ids]
    unknown = [f"{name} is listed in MessageIds.txt but no schema declares it"
               for name in ids if name not in messages]
    return listed + unknown


def main(argv):
    folder = pathlib.Path(argv[1]) if len(argv) > 1 else SCHEMAS
    try:
        found = problems(read(folder / "MessageIds.txt"), schema_messages(folder))
    except (OSError, MessageIdError) as error:
        found = [str(error)]
    for problem in found:
        print(f"message ids: {problem}", file=sys.stderr)
    if found:
        return 1
    if len(argv) > 2:
        pathlib.Path(argv[2]).touch()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
