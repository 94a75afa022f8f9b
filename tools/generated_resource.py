"""What the resource generators share: the repository's paths, the reading of their JSON inputs,
and their command line, whose last step writes the generated file or, with --check, writes
nothing and sets the exit status by whether the committed file is what the inputs give, byte
for byte."""
import argparse
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LAYOUT = ROOT / "resources" / "layout.json"
CHARACTER_INDEX = ROOT / "resources" / "character-index.json"


def read_json(path):
    """The document of a UTF-8 JSON file, a byte-order mark allowed."""
    return json.loads(path.read_text(encoding="utf-8-sig"))


def argument_parser(doc, target):
    """The options every generator takes: --check, --layout and --output (default target)."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed file instead of writing it")
    parser.add_argument("--layout", type=pathlib.Path, default=LAYOUT)
    parser.add_argument("--output", type=pathlib.Path, default=target)
    return parser


def write_or_check(args, document, generator):
    """Writes the JSON document to args.output (UTF-8, non-ASCII kept, indented by two, a final
    newline), or with args.check compares it with that file and exits 1 on a difference."""
    data = (json.dumps(document, ensure_ascii=False, indent=2) + "\n").encode("utf-8")
    if args.check:
        if not args.output.exists() or args.output.read_bytes() != data:
            sys.exit(f"{args.output} is not what {pathlib.Path(generator).name} makes; "
                     f"run it again")
        print(f"{args.output} is up to date")
        return
    args.output.write_bytes(data)
    print(f"wrote {args.output}")
