// The shipped catalogue: its modules, lessons, counts and characters, texts in both languages,
// French typography, and content that the layout can type.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "app/keyboard/CharacterIndex.h"
#include "app/lessons/LessonCatalogLoader.h"
#include "app/lessons/LessonInstructionHistory.h"
#include "engine/core/EmbeddedResources.h"
#include "engine/core/Json.h"
#include "engine/core/Utf.h"
#include "tests/app/lessons/LessonLanguage.h"

namespace varlune::lessons {
namespace {

using testing::ScopedLanguage;

// One lesson as the shipped catalogue must hold it: its id, its number of exercises, and its
// characters in order. Each character is kept as a string so it compares directly with the loaded
// lesson's Characters.
struct ExpectedLesson {
    std::u16string_view id;
    int exercises;
    std::vector<std::u16string> characters;
};

// One module in the order it must follow the getting-started module, with its title in each
// language and its icon; its lessons are listed in their expected order.
struct ExpectedModule {
    std::u16string_view id, french, english, icon;
    std::vector<ExpectedLesson> lessons;
};

// Built on the first call and kept for later ones. The eight modules hold 4+5+2+7+4+5+4+4 = 35
// lessons and 10+12+6+15+8+10+8+4 = 73 exercises, the totals checked below.
const std::vector<ExpectedModule>& Expected() {
    static const std::vector<ExpectedModule> modules{
        {u"email-web",
         u"Email et Web",
         u"Email and Web",
         u"\U0001F4E7",
         {{u"point", 2, {u"."}},
          {u"point-virgule", 2, {u";", u"."}},
          {u"arobase", 3, {u"@", u"."}},
          {u"croisillon", 3, {u"#"}}}},
        {u"majuscules-accentuees",
         u"Majuscules accentu\u00E9es",
         u"Accented capitals",
         u"\U0001F520",
         {{u"caps-e-acute", 3, {u"\u00C9"}},
          {u"caps-e-grave", 3, {u"\u00C8"}},
          {u"caps-c-cedilla", 3, {u"\u00C7"}},
          {u"caps-a-grave", 2, {u"\u00C0"}},
          {u"caps-all", 1, {u"\u00C9", u"\u00C8", u"\u00C7", u"\u00C0"}}}},
        {u"u-grave-pourcentage",
         u"U accent grave et pourcentage",
         u"U grave accent and percent sign",
         u"\U0001F504",
         {{u"u-grave", 4, {u"\u00F9", u"\u00D9"}}, {u"pourcentage", 2, {u"%"}}}},
        {u"typographie-francaise",
         u"Typographie fran\u00E7aise",
         u"French typography",
         u"\U0001F1EB\U0001F1F7",
         {{u"ligatures", 2, {u"\u00E6", u"\u0153", u"\u00C6", u"\u0152"}},
          {u"guillemets", 2, {u"\u00AB", u"\u00BB"}},
          {u"tirets", 2, {u"\u2014", u"\u2013"}},
          {u"tiret-insecable", 2, {u"\u2011"}},
          {u"apostrophe-typographique", 2, {u"\u2019"}},
          {u"point-median", 2, {u"\u00B7"}},
          {u"espaces-insecables", 3, {u"\u00A0", u"\u202F"}}}},
        {u"programmation",
         u"Symboles de programmation",
         u"Programming symbols",
         u"\U0001F4BB",
         {{u"accolades", 2, {u"{", u"}"}},
          {u"backslash-pipe", 2, {u"\\", u"|"}},
          {u"crochets", 2, {u"[", u"]"}},
          {u"tilde-backtick", 2, {u"~", u"`"}}}},
        {u"langues-etrangeres",
         u"Langues \u00E9trang\u00E8res",
         u"Foreign languages",
         u"\U0001F30D",
         {{u"espagnol", 2, {u"\u00F1", u"\u00D1", u"\u00BF", u"\u00A1"}},
          {u"allemand",
           2,
           {u"\u00DF", u"\u00FC", u"\u00F6", u"\u00E4", u"\u00DC", u"\u00D6", u"\u00C4"}},
          {u"portugais", 2, {u"\u00E3", u"\u00F5", u"\u00C3", u"\u00D5"}},
          {u"nordiques",
           2,
           {u"\u00F8", u"\u00E5", u"\u00D8", u"\u00C5", u"\u00FE", u"\u00DE", u"\u00F0",
            u"\u00D0"}},
          {u"latin-etendu", 2, {u"\u00F0", u"\u00FE", u"\u025B", u"\u014B", u"\u0292"}}}},
        {u"symboles-specialises",
         u"Symboles sp\u00E9cialis\u00E9s",
         u"Specialized symbols",
         u"\U0001F52C",
         {{u"monetaires",
           2,
           {u"\u00A3", u"\u00A5", u"\u20A9", u"\u20BD", u"\u20B9", u"\u20BF", u"\u00A2"}},
          {u"scientifiques",
           2,
           {u"\u00B1", u"\u00D7", u"\u00F7", u"\u221A", u"\u221E", u"\u2260", u"\u2264",
            u"\u2265"}},
          {u"ponctuation-speciale", 2, {u"\u2026", u"\u00A7", u"\u00B6", u"\u2020", u"\u2021"}},
          {u"divers",
           2,
           {u"\u00A9", u"\u00AE", u"\u2122", u"\u2192", u"\u2190", u"\u2191", u"\u2193"}}}},
        {u"vingt-millions",
         u"\u00C9dition sp\u00E9ciale : la course aux 30 millions",
         u"Special: the race to 30 million",
         u"\u2728",
         {{u"course-20-millions",
           1,
           {u"\u00C9", u"\u00C8", u"\u00C0", u"\u00C7", u"\u00AB", u"\u00BB", u"\u0153", u"\u0152",
            u"\u00E6", u"\u2014", u"\u2026"}},
          {u"course-20-millions-voyage",
           1,
           {u"\u00F1", u"\u00BF", u"\u00A1", u"\u00DF", u"\u00F8", u"\u00E5"}},
          {u"course-20-millions-symboles",
           1,
           {u"\u00D7", u"\u2260", u"\u2264", u"\u2192", u"\u00B0", u"\u00B1", u"\u2248", u"\u00A9",
            u"\u2122", u"\u00BD", u"\u00BC", u"\u00B2", u"\u00B3"}},
          {u"course-20-millions-afrique",
           1,
           {u"\u20AC", u"\u0253", u"\u014B", u"\u014A", u"\u0254"}}}},
    };
    return modules;
}

// Load runs while the scoped language is in effect, so the loader chooses French or English texts
// at that moment. The catalogue is returned by value and holds the texts chosen then.
LessonCatalog LoadShipped(std::u16string_view language) {
    ScopedLanguage scoped(language);
    return LessonCatalogLoader::Load(LessonCatalogLoader::ResourceName);
}

TEST(LessonCatalogDataTest, ModulesLessonsCountsAndCharacters) {
    for (const std::u16string_view language : {u"fr", u"en"}) {
        const LessonCatalog catalog = LoadShipped(language);
        const auto& expected = Expected();
        // The loader puts its own getting-started module first, so the file's eight modules come
        // out as nine. Each expected module therefore sits one index later.
        ASSERT_EQ(catalog.Modules().size(), expected.size() + 1);
        EXPECT_EQ(catalog.Modules()[0].Id, u"initiation");
        std::size_t lessons = 0;
        // m walks the expected list while the catalogue is read at m + 1, which skips the
        // getting-started module.
        for (std::size_t m = 0; m < expected.size(); ++m) {
            const LessonModule& module = catalog.Modules()[m + 1];
            const ExpectedModule& want = expected[m];
            EXPECT_EQ(module.Id, want.id);
            // Only the title depends on the language; ids, icons, counts and characters must match
            // in both passes.
            EXPECT_EQ(module.Title, language == u"en" ? want.english : want.french);
            EXPECT_EQ(module.Icon, want.icon);
            // ASSERT ends this pass when a lesson count differs, because the loop below indexes
            // module.Lessons by the expected list and would run past its end.
            ASSERT_EQ(module.Lessons.size(), want.lessons.size()) << Utf16ToUtf8(want.id);
            for (std::size_t l = 0; l < want.lessons.size(); ++l) {
                const LessonLesson& lesson = module.Lessons[l];
                EXPECT_EQ(lesson.Id, want.lessons[l].id);
                EXPECT_EQ(lesson.Exercises.size(),
                          static_cast<std::size_t>(want.lessons[l].exercises))
                    << Utf16ToUtf8(lesson.Id);
                // Characters compare as whole vectors, so order and repeats matter as well as
                // membership.
                EXPECT_EQ(lesson.Characters, want.lessons[l].characters) << Utf16ToUtf8(lesson.Id);
                ++lessons;
            }
        }
        // The 35 counts catalogue lessons only; the loop never visits the getting-started lesson.
        EXPECT_EQ(lessons, 35u);
        // The flat list holds the 8 getting-started exercises plus the 73 from the file.
        EXPECT_EQ(catalog.Exercises().size(), 8u + 73u);
    }
}

// Turns a missing key into std::out_of_range carrying the key name. A malformed file then fails
// the test with the name of what is absent instead of dereferencing null.
const json::Value& Member(const json::Value& object, std::string_view name) {
    const json::Value* value = object.Find(name);
    if (value == nullptr) {
        throw std::out_of_range(std::string(name));
    }
    return *value;
}

// Every text the file holds for a French reader, then for an English one.
struct ShippedTexts {
    std::vector<std::u16string> french, english;
};

// Reads the raw document rather than a loaded catalogue, so both languages' texts are available in
// one pass. Each pair is appended to both vectors together, which keeps french[i] and english[i]
// from the same member. A missing key throws through Member.
ShippedTexts TextsOf(const json::Value& root) {
    ShippedTexts texts;
    auto both = [&](const json::Value& element, std::string_view french, std::string_view english) {
        texts.french.push_back(Member(element, french).AsString16());
        texts.english.push_back(Member(element, english).AsString16());
    };
    for (const json::Value& module : Member(root, "modules").Items()) {
        both(module, "description", "descriptionEn");
        for (const json::Value& lesson : Member(module, "lessons").Items()) {
            both(lesson, "title", "titleEn");
            both(lesson, "description", "descriptionEn");
            for (const json::Value& exercise : Member(lesson, "exercises").Items()) {
                both(exercise, "instruction", "instructionEn");
            }
        }
    }
    return texts;
}

// Opens the embedded resource under the loader's name and decodes it with any byte-order mark
// removed, then parses it. Going around the loader means no getting-started module is added.
json::Value ShippedDocument() {
    const auto bytes = OpenEmbeddedResource(LessonCatalogLoader::ResourceName);
    return json::Parse(DecodeTextWithBom(bytes));
}

TEST(LessonCatalogDataTest, EveryTextInBothLanguagesWithFrenchTypography) {
    const json::Value root = ShippedDocument();
    EXPECT_EQ(Member(root, "version").AsString(), "1.0");
    const ShippedTexts texts = TextsOf(root);
    // All counts come from the file: 8 module descriptions, a title and a description for each of
    // 35 lessons (70), and 73 instructions, 151 texts in all.
    ASSERT_EQ(texts.french.size(), 8u + 35u * 2 + 73u);
    for (std::size_t i = 0; i < texts.french.size(); ++i) {
        EXPECT_FALSE(texts.french[i].empty()) << i;
        EXPECT_FALSE(texts.english[i].empty()) << i;
        // An English text equal to its French one would be an untranslated copy; the French text
        // is printed so it can be found.
        EXPECT_NE(texts.french[i], texts.english[i]) << Utf16ToUtf8(texts.french[i]);
    }
    // French texts (and the contents typed after a lesson's drill) never put an ordinary space
    // before ; : ! ? » or after «.
    std::vector<std::u16string> french = texts.french;
    for (const json::Value& module : Member(root, "modules").Items()) {
        // Every exercise of the special module is a long text, so all of its contents are checked.
        const bool longTexts = Member(module, "id").AsString() == "vingt-millions";
        for (const json::Value& lesson : Member(module, "lessons").Items()) {
            const auto& exercises = Member(lesson, "exercises").Items();
            // In other modules exercise 0 is the drill, where characters stand alone between
            // spaces. A punctuation drill would then contain a space before a semicolon by design,
            // so checking starts at index 1.
            for (std::size_t e = longTexts ? 0 : 1; e < exercises.size(); ++e) {
                french.push_back(Member(exercises[e], "content").AsString16());
            }
        }
    }
    for (const std::u16string& text : french) {
        for (const std::u16string_view wrong :
             {u" ;", u" :", u" !", u" ?", u" \u00BB", u"\u00AB "}) {
            EXPECT_EQ(text.find(wrong), std::u16string::npos) << Utf16ToUtf8(text);
        }
    }
}

TEST(LessonCatalogDataTest, ContentIsTypeableAndInTheBasicPlane) {
    const keyboard::CharacterIndex& index = keyboard::CharacterIndex::Instance();
    // With an empty index every lookup below would fail for the wrong reason, so the test stops
    // here first.
    ASSERT_FALSE(index.Entries().empty());
    for (const std::u16string_view language : {u"fr", u"en"}) {
        const LessonCatalog catalog = LoadShipped(language);
        for (const LessonModule& module : catalog.Modules()) {
            for (const LessonLesson& lesson : module.Lessons) {
                // Icons are left out of this list because most lie above the basic plane and need
                // surrogate pairs; titles and descriptions must not need them.
                for (const std::u16string* text :
                     {&module.Title, &module.Description, &lesson.Title, &lesson.Description}) {
                    EXPECT_FALSE(HasLoneSurrogate(*text));
                    // HasLoneSurrogate lets a well-formed pair through. The range check from
                    // 0xD800 to 0xDFFF also rejects valid pairs, so each character in these texts
                    // is one code unit.
                    EXPECT_TRUE(std::none_of(text->begin(), text->end(), [](char16_t c) {
                        return c >= 0xD800 && c <= 0xDFFF;
                    })) << Utf16ToUtf8(*text);
                }
                for (const std::u16string& character : lesson.Characters) {
                    // Each declared character must be one UTF-16 unit, matching the per-unit
                    // lookups that are done for content.
                    ASSERT_EQ(character.size(), 1u) << Utf16ToUtf8(lesson.Id);
                    const auto* entry = index.FindByCharacter(character);
                    // A character counts as typeable only when the index knows it and gives a
                    // primary method for typing it.
                    EXPECT_TRUE(entry != nullptr && entry->PrimaryMethod() != nullptr)
                        << Utf16ToUtf8(character);
                }
                for (const LessonExercise& exercise : lesson.Exercises) {
                    EXPECT_FALSE(exercise.Content().empty());
                    for (const std::u16string* text :
                         {&exercise.Content(), &exercise.Instruction()}) {
                        EXPECT_TRUE(std::none_of(text->begin(), text->end(), [](char16_t c) {
                            return c >= 0xD800 && c <= 0xDFFF;
                        })) << Utf16ToUtf8(*text);
                    }
                    // Content is walked one code unit at a time. This is sound only because the
                    // check above has already rejected any surrogate in the content.
                    for (const char16_t c : exercise.Content()) {
                        const auto* entry = index.FindByCharacter(std::u16string(1, c));
                        EXPECT_TRUE(entry != nullptr && entry->PrimaryMethod() != nullptr)
                            << Utf16ToUtf8(exercise.HistoryId()) << ": U+" << std::hex
                            << static_cast<int>(c);
                    }
                }
            }
        }
    }
}

// Splits at every single space and keeps empty parts. For example, ". ;" finds a space at 1,
// pushes "." and resumes at 2, then pushes the rest ";". "a  b" gives "a", "" and "b", and an
// empty text gives one empty part. Empty parts then fail the drill check, so doubled, leading or
// trailing spaces in a drill are caught.
std::vector<std::u16string> SplitOnSpaces(std::u16string_view text) {
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(u' '); at != std::u16string_view::npos;
         at = text.find(u' ', start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

// A lesson opens with its characters alone, spaces between them, and uses every one of them;
// the long texts use theirs.
TEST(LessonCatalogDataTest, LessonsDrillThenUseTheirCharacters) {
    const LessonCatalog catalog = LoadShipped(u"fr");
    for (const LessonModule& module : catalog.Modules()) {
        for (const LessonLesson& lesson : module.Lessons) {
            // The getting-started lesson declares no characters, so it is skipped, as is any
            // lesson without them.
            if (lesson.Characters.empty()) {
                continue;
            }
            const std::string name = Utf16ToUtf8(lesson.Id);
            const auto& characters = lesson.Characters;
            // front() requires every lesson with characters to have at least one exercise.
            const std::u16string& first = lesson.Exercises.front().Content();
            // In the special module the first exercise is already a long text, so the drill-shape
            // check is left out. The check that it uses every character still applies.
            if (module.Id != u"vingt-millions") {
                for (const std::u16string& part : SplitOnSpaces(first)) {
                    EXPECT_NE(std::find(characters.begin(), characters.end(), part),
                              characters.end())
                        << name << ": " << Utf16ToUtf8(part);
                }
            }
            for (const std::u16string& character : characters) {
                EXPECT_NE(first.find(character), std::u16string::npos) << name;
                // A lesson with one exercise has nothing after its drill, and the
                // accented-capitals module is exempt. In every other lesson each character must
                // appear again after exercise 0.
                if (lesson.Exercises.size() > 1 && module.Id != u"majuscules-accentuees") {
                    const bool used =
                        std::any_of(lesson.Exercises.begin() + 1, lesson.Exercises.end(),
                                    [&](const LessonExercise& e) {
                                        return e.Content().find(character) != std::u16string::npos;
                                    });
                    EXPECT_TRUE(used) << name << ": " << Utf16ToUtf8(character);
                }
            }
        }
    }
}

// The histories list the current wordings of every exercise, getting-started included.
TEST(LessonCatalogDataTest, InstructionHistoryHoldsEveryCurrentWording) {
    for (const std::u16string_view language : {u"fr", u"en"}) {
        const LessonCatalog catalog = LoadShipped(language);
        for (const LessonExercise* exercise : catalog.Exercises()) {
            // An exercise's history lists the wordings it has had. The current instruction must be
            // among them in each language, so a wording changed without being recorded fails here.
            const auto wordings = LessonInstructionHistory::InstructionsFor(exercise->HistoryId());
            EXPECT_NE(std::find(wordings.begin(), wordings.end(), exercise->Instruction()),
                      wordings.end())
                << Utf16ToUtf8(exercise->HistoryId());
        }
    }
}

}  // namespace
}  // namespace varlune::lessons
