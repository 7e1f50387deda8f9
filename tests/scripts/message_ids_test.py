#!/usr/bin/env python3
"""The message id list: ids follow the blocks, malformed lists are refused with the line named, and
a request without an id (or an id without a message) is reported."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve() / "scripts"))
import message_ids  # noqa: E402


def write(folder, name, text):
    path = pathlib.Path(folder) / name
    path.write_text(text)
    return path


class ReadTest(unittest.TestCase):
    def test_ids_count_up_from_each_block(self):
        with tempfile.TemporaryDirectory() as folder:
            path = write(folder, "MessageIds.txt", "# a comment\nblock 1000\nC2S_A\nS2C_A  # trailing\n\nblock 3000\nC2S_B\n")
            self.assertEqual(message_ids.read(path), {"C2S_A": 1001, "S2C_A": 1002, "C2S_B": 3001})

    def test_malformed_lists_name_their_line(self):
        cases = [
            ("C2S_A\n", ":1:", "before any block"),
            ("block 1500\nC2S_A\n", ":1:", "multiple of 1000"),
            ("block 2000\nblock 1000\n", ":2:", "blocks go up"),
            ("block 1000\nC2S_A\nC2S_A\n", ":3:", "listed twice"),
            ("block 1000\nC2S A\n", ":2:", "not a message name"),
            ("block 65000\n" + "".join(f"C2S_{i}\n" for i in range(536)), ":537:", "runs out"),
            ("block 1000\n" + "".join(f"C2S_{i}\n" for i in range(1000)), ":1001:", "runs out"),
        ]
        for text, line, words in cases:
            with self.subTest(words=words), tempfile.TemporaryDirectory() as folder:
                path = write(folder, "MessageIds.txt", text)
                with self.assertRaises(message_ids.MessageIdError) as caught:
                    message_ids.read(path)
                self.assertIn(line, str(caught.exception))
                self.assertIn(words, str(caught.exception))


class CheckTest(unittest.TestCase):
    SCHEMA = "message C2S_Ping {\n  message Nested {}\n}\nmessage S2C_Ping {}\nmessage Record {}\n"

    def run_check(self, ids_text):
        with tempfile.TemporaryDirectory() as folder:
            write(folder, "Ping.proto", self.SCHEMA)
            write(folder, "MessageIds.txt", ids_text)
            stamp = pathlib.Path(folder) / "stamp"
            status = message_ids.main(["message_ids.py", folder, str(stamp)])
            return status, stamp.exists()

    def test_agreeing_lists_pass_and_touch_the_stamp(self):
        self.assertEqual(self.run_check("block 1000\nC2S_Ping\nS2C_Ping\n"), (0, True))

    def test_a_reply_without_an_id_fails(self):
        self.assertEqual(self.run_check("block 1000\nC2S_Ping\n"), (1, False))

    def test_an_id_without_a_message_fails(self):
        self.assertEqual(self.run_check("block 1000\nC2S_Ping\nS2C_Ping\nS2C_Gone\n"), (1, False))

    def test_the_repository_lists_agree(self):
        ids = message_ids.read()
        self.assertEqual(message_ids.problems(ids, message_ids.schema_messages()), [])
        self.assertEqual(len(set(ids.values())), len(ids))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
