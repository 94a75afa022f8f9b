#!/usr/bin/env python3
"""Checks resources/language-search.json: its shape, its counts, the groups the character search
relies on, that every character it lists is one the layout types (and the index holds), and that
the generator still makes it byte for byte.
Run: tests/resources/test_language_search.py [REPO_ROOT]"""
import json
import pathlib
import subprocess
import sys
import unicodedata
import unittest

ROOT = pathlib.Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else \
    pathlib.Path(__file__).resolve().parents[2]
DATA = ROOT / "resources" / "language-search.json"
LAYOUT = ROOT / "resources" / "layout.json"
INDEX = ROOT / "resources" / "character-index.json"
GENERATOR = ROOT / "tools" / "generate-language-search.py"
SEPARATORS = " -'\u2019()"

# Exit status ctest reads as "skipped".
SKIPPED = 77


def layout_characters():
    layout = json.loads(LAYOUT.read_text(encoding="utf-8-sig"))
    chars = set()
    for row in layout["rows"]:
        for key in row["keys"]:
            for field, value in key.items():
                if field not in ("scancode", "position") and isinstance(value, str) \
                        and not value.startswith("dk_"):
                    chars.add(value)
    for dead_key in layout["dead_keys"].values():
        chars.update(dead_key["table"].values())
    return {c for c in chars if len(c) == 1}


def by_character(groups):
    """The lookup the program builds: character -> (language names, sign names), each list in
    first-added order without repeats."""
    table = {}
    for group in groups:
        sign = group.get("type") == "signe"
        aliases = [a.get("alias") for a in group.get("alias", [])]
        aliases = [a for a in aliases if isinstance(a, str) and a]
        if not aliases or not isinstance(group.get("caracteres"), list):
            continue
        for c in group["caracteres"]:
            if not c:
                continue
            names = table.setdefault(c, ([], []))[1 if sign else 0]
            for a in aliases:
                if a not in names:
                    names.append(a)
    return table


def normalize(text):
    decomposed = unicodedata.normalize("NFD", text)
    return "".join(c.lower() for c in decomposed if unicodedata.category(c) != "Mn")


def words(text):
    for s in SEPARATORS:
        text = text.replace(s, " ")
    return [w for w in text.split(" ") if w]


def in_alias(word, alias):
    return any(w == word or (len(word) >= 3 and w.startswith(word)) for w in alias)


def any_word(word, candidates):
    return any(w == word if len(word) == 1 else w.startswith(word) for w in candidates)


def matches_alias(aliases, query, extra_a=(), extra_b=()):
    return bool(query) and any(
        all(in_alias(q, a) or any_word(q, extra_a) or any_word(q, extra_b) for q in query)
        and any(in_alias(q, a) for q in query) for a in aliases)


def reached_by(table, query, names=None):
    """Characters the search finds through sign names (tier 80) and through language names
    (tiers 45 and 40, the latter with the index's names as extra words when given)."""
    query = words(normalize(query))
    signs, languages = set(), set()
    for c, (langs, sgns) in table.items():
        if matches_alias([words(normalize(a)) for a in sgns], query):
            signs.add(c)
        lang_words = [words(normalize(a)) for a in langs]
        if matches_alias(lang_words, query):
            languages.add(c)
        elif names is not None and len(query) >= 2 and c in names:
            fr, en = (words(normalize(n)) for n in names[c])
            if matches_alias(lang_words, query, fr, en):
                languages.add(c)
    return signs, languages


class LanguageSearchTable(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.doc = json.loads(DATA.read_text(encoding="utf-8"))
        cls.groups = cls.doc["groupes"]
        cls.by_id = {g["id"]: g for g in cls.groups}
        cls.table = by_character(cls.groups)
        cls.typed = layout_characters()
        cls.index = None
        if INDEX.exists():
            index = json.loads(INDEX.read_text(encoding="utf-8-sig"))["characters"]
            cls.index = {k: (v.get("unicodeNameFr", ""), v.get("unicodeName", ""))
                         for k, v in index.items() if not k.startswith("dk:")}

    def test_root_and_group_shape(self):
        self.assertEqual(set(self.doc), {"meta", "groupes", "horsIndex"})
        self.assertEqual(set(self.doc["meta"]),
                         {"role", "genereePar", "referentiel", "index", "provisoire"})
        self.assertEqual(len(self.by_id), len(self.groups), "group ids repeat")
        for g in self.groups:
            with self.subTest(group=g["id"]):
                self.assertIn(g["type"], ("langue", "signe"))
                self.assertIsInstance(g["nom"], str)
                self.assertEqual(set(g["source"]), {"type", "ref", "citation"})
                self.assertIsInstance(g["provisoire"], bool)
                self.assertTrue(g["caracteres"])
                self.assertEqual(len(set(g["caracteres"])), len(g["caracteres"]))
                for a in g["alias"]:
                    self.assertEqual(set(a), {"alias", "source"})
                    self.assertTrue(a["alias"])
                    self.assertEqual(a["alias"], a["alias"].lower())
                    self.assertEqual(a["alias"], unicodedata.normalize("NFC", a["alias"]))

    def test_counts(self):
        languages = [g for g in self.groups if g["type"] == "langue"]
        signs = [g for g in self.groups if g["type"] == "signe"]
        distinct = {c for g in self.groups for c in g["caracteres"]}
        cases = [
            ("groups", len(self.groups), 129),
            ("language groups", len(languages), 119),
            ("sign groups", len(signs), 10),
            ("aliases", sum(len(g["alias"]) for g in self.groups), 229),
            ("distinct characters", len(distinct), 173),
            ("characters with language names", sum(1 for v in self.table.values() if v[0]), 172),
            ("characters with sign names", sum(1 for v in self.table.values() if v[1]), 9),
            ("languages of ŋ", len(self.table["ŋ"][0]), 97),
            ("languages of Ŋ", len(self.table["Ŋ"][0]), 97),
            ("languages of ɛ", len(self.table["ɛ"][0]), 95),
            ("tone groups", sum(1 for g in signs if {"ton", "tone"} <=
                                {a["alias"] for a in g["alias"]}), 9),
        ]
        for what, got, expected in cases:
            with self.subTest(what=what):
                self.assertEqual(got, expected)

    def test_named_groups(self):
        self.assertEqual([g["id"] for g in self.groups[:3]], ["aar", "ach", "ada"])
        self.assertEqual(self.by_id["aar"]["nom"], "Afar")
        self.assertEqual(self.by_id["ada"]["nom"], "Adangme (dangme)")
        self.assertLessEqual({"ɖ", "Ɖ", "ʕ"}, set(self.by_id["aar"]["caracteres"]))
        aliases = {a["alias"] for g in self.groups for a in g["alias"]}
        self.assertLessEqual({"afar", "dangme", "bobo madaré", "ton haut", "high tone",
                              "bambara", "wolof", "peul"}, aliases)
        self.assertEqual(self.table["\u0301"][1], ["ton", "tone", "ton haut", "high tone"])
        self.assertEqual(self.by_id["ton-0301"]["caracteres"], ["\u0301"])
        grave = self.by_id["grave-combinant"]
        self.assertEqual(grave["caracteres"], ["\u0300"])
        self.assertEqual([a["alias"] for a in grave["alias"]],
                         ["accent grave combinant", "combining grave accent"])

    def test_searches_that_go_through_languages_and_signs(self):
        bambara = {"ɛ", "Ɛ", "ɔ", "Ɔ", "ɲ", "Ɲ", "ŋ", "Ŋ"}
        # (query, characters found by sign names, by language names or None for "not
        # checked", by language names at most)
        cases = [
            ("bambara", set(), bambara, bambara),
            ("ton haut", {"\u0301", "\u030B"}, set(), set()),
            ("high tone", {"\u0301", "\u030B"}, set(), set()),
            ("wolof n", set(), None, {"ñ", "Ñ", "ŋ", "Ŋ"}),
            ("peul", set(), None, None),
            ("euro", set(), set(), set()),
            ("circumflex accent", set(), set(), set()),
            ("e up", set(), set(), set()),
        ]
        for query, signs, languages, at_most in cases:
            with self.subTest(query=query):
                got_signs, got_languages = reached_by(self.table, query, self.index)
                self.assertEqual(got_signs, signs)
                if languages is not None:
                    self.assertEqual(got_languages, languages)
                if at_most is not None:
                    self.assertLessEqual(got_languages, at_most)
        self.assertIn("ñ", reached_by(self.table, "peul")[1])

    def test_every_character_is_typed_by_the_layout(self):
        for g in self.groups:
            for c in g["caracteres"]:
                with self.subTest(group=g["id"], character=f"U+{ord(c):04X}"):
                    self.assertEqual(len(c.encode("utf-16-le")), 2)
                    self.assertIn(c, self.typed)
                    self.assertTrue(ord(c) >= 0x80, "letters a to z tell nothing of a language")
                    if self.index is not None:
                        self.assertIn(c, self.index)

    def test_characters_outside_the_index_are_kept_apart(self):
        out = self.doc["horsIndex"]
        self.assertEqual(list(out), sorted(out))
        for code, chars in out.items():
            with self.subTest(language=code):
                self.assertEqual(self.by_id[code]["type"], "langue")
                self.assertTrue(chars)
                self.assertFalse(set(chars) & set(self.by_id[code]["caracteres"]))
                if self.index is not None:
                    self.assertFalse(set(chars) & set(self.index))

    def test_generator_reproduces_the_file(self):
        if self.index is None:
            self.skipTest("no character-index.json: the groups depend on what it holds")
        run = subprocess.run([sys.executable, str(GENERATOR), "--check"],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)


if __name__ == "__main__":
    result = unittest.main(argv=sys.argv[:1], exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    sys.exit(SKIPPED if result.skipped and not result.testsRun - len(result.skipped) else 0)
