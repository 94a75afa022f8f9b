#!/usr/bin/env python3
"""Writes resources/lesson-instruction-history.json and resources/lesson-content-history.json,
through which results earned on an earlier wording or text of an exercise still count.

Inputs:
  resources/lessons.json              the current exercises: their French and English
                                      instructions
  tools/lesson-history-earlier.json   the earlier wordings and contents (hand-written; never
                                      remove an entry: progress stored under it would be lost)

The getting-started exercises are built in code; their current instructions are repeated here
(the lessons tests check that both agree).

Instruction history: one entry per exercise, getting-started first, then the catalogue in file
order, then the ids that only the earlier wordings know; each lists the current French and
English instructions, then the earlier ones, without repeats.
Content history: the earlier contents, as written.

Run: tools/generate-lesson-histories.py [--check]
With --check it writes nothing and fails when a committed file is not what it makes."""
import argparse
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LESSONS = ROOT / "resources" / "lessons.json"
EARLIER = ROOT / "tools" / "lesson-history-earlier.json"
INSTRUCTION_HISTORY = ROOT / "resources" / "lesson-instruction-history.json"
CONTENT_HISTORY = ROOT / "resources" / "lesson-content-history.json"

GETTING_STARTED = "initiation/premiers-pas"
GETTING_STARTED_INSTRUCTIONS = [
    ("Tapez \xc9 pour d\xe9couvrir les majuscules accentu\xe9es.",
     "Type \xc9 to discover accented capitals."),
    ("Tapez cette phrase en utilisant Verr. Maj. pour les capitales accentu\xe9es.",
     "Type this sentence using Caps Lock for accented capitals."),
    ("Tapez cette adresse e-mail.", "Type this email address."),
    ("Tapez cette phrase de typographie fran\xe7aise.", "Type this French typography sentence."),
    ("Tapez cette ligne de code.", "Type this line of code."),
    ("Tapez ces mots \xe9trangers.", "Type these foreign words."),
    ("Tapez ce message.", "Type this message."),
    ("Tapez ces lettres des langues d\u2019Afrique.",
     "Type these letters of African languages."),
]


def read_json(path):
    return json.loads(path.read_text(encoding="utf-8-sig"))


def current_instructions(lessons):
    """(history id, [French, English]) of every exercise, getting-started first."""
    for index, (french, english) in enumerate(GETTING_STARTED_INSTRUCTIONS):
        yield f"{GETTING_STARTED}/{index}", [french, english]
    for module in lessons["modules"]:
        for lesson in module["lessons"]:
            for index, exercise in enumerate(lesson["exercises"]):
                wordings = [exercise["instruction"]]
                if exercise.get("instructionEn"):
                    wordings.append(exercise["instructionEn"])
                yield f"{module['id']}/{lesson['id']}/{index}", wordings


def distinct(texts):
    seen = []
    for text in texts:
        if text not in seen:
            seen.append(text)
    return seen


def build(lessons, earlier):
    earlier_instructions = earlier["instructions"]
    instructions = {}
    for history_id, wordings in current_instructions(lessons):
        if history_id in instructions:
            sys.exit(f"{history_id} comes twice in {LESSONS.name}")
        instructions[history_id] = distinct(wordings + earlier_instructions.get(history_id, []))
    for history_id, wordings in earlier_instructions.items():
        if history_id not in instructions:
            instructions[history_id] = distinct(wordings)
    return instructions, earlier["contents"]


def encode(document):
    return (json.dumps(document, ensure_ascii=False, indent=2) + "\n").encode("utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed files instead of writing them")
    args = parser.parse_args()
    instructions, contents = build(read_json(LESSONS), read_json(EARLIER))
    stale = []
    for path, document in ((INSTRUCTION_HISTORY, instructions), (CONTENT_HISTORY, contents)):
        data = encode(document)
        if args.check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(path)
            continue
        path.write_bytes(data)
        print(f"wrote {path}")
    if stale:
        sys.exit("not what generate-lesson-histories.py makes; run it again: " +
                 ", ".join(str(p) for p in stale))
    if args.check:
        print("lesson histories are up to date")


if __name__ == "__main__":
    main()
