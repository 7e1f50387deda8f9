"""The game's one art table: every resource, chest, card kind, tab and mark has one icon design (an
SVG drawn here, rendered by rsvg-convert) and one colour, and every generator takes its icons from it."""
