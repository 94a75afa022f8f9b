/*
 * Tests for the catalogue loader, run on small inline documents. Parse puts a getting-started
 * module, built from the tutorial steps, ahead of the document's modules. It picks French or
 * English texts from the scoped language and throws a typed error for each malformed part, and
 * Load reports a missing resource. The Catalogue helper builds a document with one module, one
 * lesson and one exercise, and each case changes it by splicing in members. The file also checks
 * ExpandKeyNames, LessonCatalog::SameId, and that a copied catalogue's flat exercise list points
 * into the copy.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/lessons/LessonCatalogErrors.h"
#include "app/lessons/LessonCatalogLoader.h"
#include "app/lessons/TutorialSteps.h"
#include "app/shell/store/StoreErrors.h"
#include "engine/core/Json.h"
#include "engine/core/Utf.h"
#include "tests/app/lessons/LessonLanguage.h"

namespace varlune::lessons {
namespace {

using testing::ScopedLanguage;

// One module, one lesson, one exercise; each error case breaks one part of it.
std::string Catalogue(std::string_view module, std::string_view lesson, std::string_view exercise) {
    // The spliced parts are raw JSON. The module and lesson parts go before the "lessons" and
    // "exercises" keys, so they must end with a comma; the exercise part follows "content" and
    // must start with one. When a spliced key repeats one already written, as in the
    // lesson-title-null and capital-P cases, the later value is expected to be the one read.
    return R"({"version":"1.0","modules":[{"id":"m","title":"Module",)" + std::string(module) +
           R"("lessons":[{"id":"l","title":"Leçon",)" + std::string(lesson) +
           R"("exercises":[{"type":"practice","instruction":"Tapez.","content":"abc")" +
           std::string(exercise) + "}]}]}]}";
}

TEST(LessonCatalogLoaderTest, ReadsModulesAfterTheGettingStartedModule) {
    ScopedLanguage french(u"fr");
    // The document also carries members the loader gives no meaning to here ("generated",
    // "success", "hintMethod"); the load still succeeds.
    const LessonCatalog catalog = LessonCatalogLoader::Parse(
        R"({"version":"1.0","generated":"x","modules":[{"id":"email-web","title":"Email et Web",
        "titleEn":"Email and Web","icon":"@","lessons":[{"id":"point","title":"Le point",
        "description":"Avec {SHIFT}.","characters":["."],"exercises":[
        {"type":"practice","instruction":"Tapez {ALTGR}.","instructionEn":"Type.",
         "content":"a\r\nb","success":"x","hintMethod":"y"},
        {"type":"practice","instruction":"Encore.","content":"c"}]}]}]})");
    // One module from the document, plus the getting-started module at index 0.
    ASSERT_EQ(catalog.Modules().size(), 2u);
    EXPECT_EQ(catalog.Modules()[0].Id, u"initiation");
    const LessonModule& module = catalog.Modules()[1];
    EXPECT_EQ(module.Title, u"Email et Web");
    // An absent description reads as an empty string and does not abort the load.
    EXPECT_EQ(module.Description, u"");
    EXPECT_EQ(module.Icon, u"@");
    ASSERT_EQ(module.Lessons.size(), 1u);
    const LessonLesson& lesson = module.Lessons[0];
    EXPECT_EQ(lesson.ModuleId, u"email-web");
    // Braced key names in lesson descriptions are expanded at load time, here to the French name
    // for Shift.
    EXPECT_EQ(lesson.Description, u"Avec Maj.");
    EXPECT_EQ(lesson.Characters, std::vector<std::u16string>{u"."});
    ASSERT_EQ(lesson.Exercises.size(), 2u);
    const LessonExercise& first = lesson.Exercises[0];
    EXPECT_EQ(first.Instruction(), u"Tapez {ALTGR}.");  // expanded only when drawn
    // A carriage return followed by a line feed in content is reduced to a line feed.
    EXPECT_EQ(first.Content(), u"a\nb");
    // Exercises from the file use free mode; the getting-started exercises tested below use strict
    // mode.
    EXPECT_EQ(first.Mode(), LessonExercise::kModeFree);
    EXPECT_EQ(lesson.Exercises[1].Index(), 1);
    // The key prefix is the module id, the lesson id and the index, each followed by a slash.
    EXPECT_EQ(lesson.Exercises[1].KeyPrefix(), u"email-web/point/1/");

    // The 8 getting-started exercises come first in the flat list, so the file's first exercise
    // sits at index 8. The list holds that exercise's address inside its module.
    ASSERT_EQ(catalog.Exercises().size(), 10u);
    EXPECT_EQ(catalog.Exercises()[8], &first);
}

TEST(LessonCatalogLoaderTest, EnglishTextsWhenPresentAndNotEmpty) {
    struct Case {
        std::u16string language;
        std::string lessonMembers, exerciseMembers;
        std::u16string title, description, instruction;
    };
    // English members count only when the language is exactly "en" and the member is non-empty;
    // otherwise each field falls back to its own French member. The "EN" case shows the language
    // match is case-sensitive.
    const std::string english = R"("titleEn":"Lesson","descriptionEn":"Desc",)";
    const std::string empty = R"("titleEn":"","descriptionEn":"",)";
    const Case cases[] = {
        {u"en", english, R"(,"instructionEn":"Type.")", u"Lesson", u"Desc", u"Type."},
        {u"en", empty, R"(,"instructionEn":"")", u"Le\u00E7on", u"Descr", u"Tapez."},
        {u"en", "", "", u"Le\u00E7on", u"Descr", u"Tapez."},
        {u"fr", english, R"(,"instructionEn":"Type.")", u"Le\u00E7on", u"Descr", u"Tapez."},
        {u"EN", english, R"(,"instructionEn":"Type.")", u"Le\u00E7on", u"Descr", u"Tapez."},
    };
    for (const Case& c : cases) {
        ScopedLanguage language(c.language);
        const LessonCatalog catalog = LessonCatalogLoader::Parse(
            Catalogue("", R"("description":"Descr",)" + c.lessonMembers, c.exerciseMembers));
        const LessonLesson& read = catalog.Modules()[1].Lessons[0];
        EXPECT_EQ(read.Title, c.title) << Utf16ToUtf8(c.language) << " " << c.lessonMembers;
        EXPECT_EQ(read.Description, c.description);
        EXPECT_EQ(read.Exercises[0].Instruction(), c.instruction);
    }
}

TEST(LessonCatalogLoaderTest, CharactersOnlyFromAnArray) {
    struct Case {
        std::string characters;
        std::vector<std::u16string> expected;
    };
    // Characters are read only from an array, so a string or an object gives an empty list. A null
    // element becomes an empty string, while a number element aborts the load (see the fault
    // cases).
    const Case cases[] = {
        {R"("characters":"abc",)", {}},
        {R"("characters":["é",null],)", {u"é", u""}},
        {R"("characters":{},)", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const LessonCatalog catalog = LessonCatalogLoader::Parse(Catalogue("", c.characters, ""));
        EXPECT_EQ(catalog.Modules()[1].Lessons[0].Characters, c.expected) << c.characters;
    }
}

// With no modules the catalogue still holds the getting-started module, and its 8 exercises, in
// step order, make up the whole flat list.
TEST(LessonCatalogLoaderTest, EmptyModulesGiveTheGettingStartedModuleAlone) {
    const LessonCatalog catalog = LessonCatalogLoader::Parse(R"({"modules":[]})");
    ASSERT_EQ(catalog.Modules().size(), 1u);
    ASSERT_EQ(catalog.Exercises().size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(catalog.Exercises()[i], &catalog.Modules()[0].Lessons[0].Exercises[i]);
    }
}

// Builds a predicate that accepts an exception of type Error or of a type derived from it. An
// empty message accepts any text; otherwise what() must match exactly.
template <typename Error>
std::function<bool(const std::exception&)> Is(std::string message = {}) {
    return [message](const std::exception& error) {
        return dynamic_cast<const Error*>(&error) != nullptr &&
               (message.empty() || error.what() == message);
    };
}

// Each kind of fault maps to its own error. Unparsable text gives a JSON parse error, and a wrong
// shape gives InvalidOperationError: a root that is not an object, modules or lessons that are not
// arrays, a module that is not an object, or a non-string character. A missing list gives
// LessonKeyNotFoundError, a required string that is absent or not a string gives CorruptDataError
// naming the key, and an unknown exercise type gives LessonNotSupportedError. The French
// instruction stays required even when English is selected and instructionEn is present.
TEST(LessonCatalogLoaderTest, EveryFaultAbortsTheLoad) {
    struct Case {
        std::string name;
        std::string json;
        std::function<bool(const std::exception&)> expected;
    };
    // Prefix of every CorruptDataError message here; the key name follows it directly.
    const std::string missing = "Propriété string requise manquante: ";
    const Case cases[] = {
        {"not JSON", "{\"modules\":[", Is<json::JsonParseError>()},
        {"trailing comma", R"({"modules":[],})", Is<json::JsonParseError>()},
        {"root array", "[]", Is<shell::InvalidOperationError>()},
        {"no modules", R"({"version":"1.0"})", Is<LessonKeyNotFoundError>()},
        {"modules object", R"({"modules":{}})", Is<shell::InvalidOperationError>()},
        {"module string", R"({"modules":["m"]})", Is<shell::InvalidOperationError>()},
        {"no lessons", R"({"modules":[{"id":"m","title":"M"}]})", Is<LessonKeyNotFoundError>()},
        {"lessons null", R"({"modules":[{"id":"m","title":"M","lessons":null}]})",
         Is<shell::InvalidOperationError>()},
        {"no exercises",
         R"({"modules":[{"id":"m","title":"M","lessons":[{"id":"l","title":"L"}]}]})",
         Is<LessonKeyNotFoundError>()},
        {"module id number", R"({"modules":[{"id":3,"title":"M","lessons":[]}]})",
         Is<shell::CorruptDataError>(missing + "id")},
        {"module title missing", R"({"modules":[{"id":"m","lessons":[]}]})",
         Is<shell::CorruptDataError>(missing + "title")},
        {"lesson title null", Catalogue("", R"("title":null,)", ""),
         Is<shell::CorruptDataError>(missing + "title")},
        {"content missing",
         R"({"modules":[{"id":"m","title":"M","lessons":[{"id":"l","title":"L","exercises":[
         {"type":"practice","instruction":"i"}]}]}]})",
         Is<shell::CorruptDataError>(missing + "content")},
        {"instruction missing in English",
         R"({"modules":[{"id":"m","title":"M","lessons":[{"id":"l","title":"L","exercises":[
         {"type":"practice","instructionEn":"i","content":"c"}]}]}]})",
         Is<shell::CorruptDataError>(missing + "instruction")},
        {"capital P", Catalogue("", "", R"(,"type":"Practice")"),
         Is<LessonNotSupportedError>("Type d'exercice non supporté en v1: Practice")},
        {"character number", Catalogue("", R"("characters":["a",1],)", ""),
         Is<shell::InvalidOperationError>()},
    };
    for (const Case& c : cases) {
        // Each case runs in both languages, so choosing English must not relax any requirement.
        for (const std::u16string language : {u"fr", u"en"}) {
            ScopedLanguage scoped(language);
            try {
                (void)LessonCatalogLoader::Parse(c.json);
                // Reaching this line means Parse returned, which is itself a failure; the catch
                // block checks the type and message of the error.
                ADD_FAILURE() << c.name << ": loaded";
            } catch (const std::exception& error) {
                EXPECT_TRUE(c.expected(error)) << c.name << ": " << error.what();
            }
        }
    }
}

// A missing name surfaces as a FileError that IsMissingFileError recognises, with a message
// quoting the resource name.
TEST(LessonCatalogLoaderTest, MissingResourceIsAMissingFile) {
    try {
        (void)LessonCatalogLoader::Load("absent.json");
        FAIL() << "loaded";
    } catch (const shell::FileError& error) {
        EXPECT_TRUE(shell::IsMissingFileError(error));
        EXPECT_STREQ(error.what(), "Ressource 'absent.json' introuvable dans l'assemblage.");
    }
}

// The built module is checked field by field in both languages. Its single lesson declares no
// characters, and its exercises match TutorialSteps one for one.
TEST(LessonCatalogLoaderTest, GettingStartedModuleFollowsTheSteps) {
    struct Case {
        std::u16string language;
        std::u16string title, moduleDescription, lessonDescription, firstInstruction;
    };
    const Case cases[] = {
        {u"fr", u"Prise en main", u"Rejouer la prise en main propos\u00E9e \u00E0 l\u2019accueil.",
         u"Les 8 exercices courts de la prise en main de Varlune.",
         u"Tapez \u00C9 pour d\u00E9couvrir les majuscules accentu\u00E9es."},
        {u"en", u"Getting started", u"Replay Getting started from the welcome screen.",
         u"The 8 short Getting started exercises for Varlune.",
         u"Type \u00C9 to discover accented capitals."},
    };
    for (const Case& c : cases) {
        ScopedLanguage language(c.language);
        const LessonModule module = LessonCatalogLoader::BuildGettingStartedModule();
        EXPECT_EQ(module.Id, u"initiation");
        EXPECT_EQ(module.Title, c.title);
        EXPECT_EQ(module.Description, c.moduleDescription);
        EXPECT_EQ(module.Icon, u"\U0001F680");
        ASSERT_EQ(module.Lessons.size(), 1u);
        const LessonLesson& lesson = module.Lessons[0];
        EXPECT_EQ(lesson.Id, u"premiers-pas");
        EXPECT_EQ(lesson.Title, c.title);
        EXPECT_EQ(lesson.Description, c.lessonDescription);
        EXPECT_TRUE(lesson.Characters.empty());
        ASSERT_EQ(lesson.Exercises.size(), TutorialSteps::StepCount());
        EXPECT_EQ(lesson.Exercises[0].Instruction(), c.firstInstruction);
        for (std::size_t i = 0; i < lesson.Exercises.size(); ++i) {
            const LessonExercise& exercise = lesson.Exercises[i];
            EXPECT_EQ(exercise.Content(), TutorialSteps::Steps[i].Target);
            // Every step is a strict "practice" exercise whose index equals its position.
            EXPECT_EQ(exercise.Mode(), LessonExercise::kModeStrict);
            EXPECT_EQ(exercise.Type(), u"practice");
            EXPECT_EQ(exercise.Index(), static_cast<int>(i));
        }
    }
}

// Braced names match in any letter case, and an unclosed brace is left as written. A bare "AltGr"
// is replaced only with exactly that casing and only as a whole word: "(AltGr)" and "AltGr+"
// change, while "xAltGr", "AltGr_", an accented letter after it, "AltGraph" and "ALTGR" stay as
// written.
TEST(LessonCatalogLoaderTest, ExpandKeyNames) {
    struct Case {
        std::u16string language, text, expected;
    };
    const Case cases[] = {
        {u"fr", u"AltGr+AltGraph", u"Alt\u00A0Gr+AltGraph"},
        {u"fr", u"{altgr} et {Shift} et {CAPS}", u"Alt\u00A0Gr et Maj et Verr. Maj."},
        {u"en", u"{SHIFT} + {caps}", u"Shift + Caps Lock"},
        {u"fr", u"xAltGr AltGr_ AltGr\u00E9 (AltGr)", u"xAltGr AltGr_ AltGr\u00E9 (Alt\u00A0Gr)"},
        {u"fr", u"ALTGR altgr", u"ALTGR altgr"},
        {u"fr", u"{AltGr} + E", u"Alt\u00A0Gr + E"},
        {u"fr", u"{SHIFT", u"{SHIFT"},
        {u"fr", u"", u""},
    };
    for (const Case& c : cases) {
        ScopedLanguage language(c.language);
        EXPECT_EQ(LessonCatalogLoader::ExpandKeyNames(c.text), c.expected) << Utf16ToUtf8(c.text);
    }
}

// SameId trims surrounding whitespace, tabs included, and ignores case, accented letters too. Two
// absent ids are equal, an absent id never equals a present one even when it is empty, and a lone
// space trims down to match an empty id.
TEST(LessonCatalogTest, SameIdTrimsAndIgnoresCase) {
    struct Case {
        std::optional<std::u16string_view> a, b;
        bool expected;
    };
    const Case cases[] = {
        {u"  Email-Web\t", u"email-web", true},
        {u"\u00C9t\u00E9", u"\u00E9T\u00C9", true},
        {u"email-web", u"email-webs", false},
        {std::nullopt, u"", false},
        {u"", std::nullopt, false},
        {std::nullopt, std::nullopt, true},
        {u" ", u"", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LessonCatalog::SameId(c.a, c.b), c.expected)
            << (c.a ? Utf16ToUtf8(*c.a) : "none") << " / " << (c.b ? Utf16ToUtf8(*c.b) : "none");
    }
}

// A copied catalogue must address its own modules; the first pointer in the copy is compared with
// the copy's first exercise. The added module has no lessons, so the count stays at 8.
TEST(LessonCatalogTest, CopiesPointAtTheirOwnExercises) {
    const LessonCatalog original = LessonCatalogLoader::Parse(R"({"modules":[]})");
    std::vector<LessonModule> modules(original.Modules().begin(), original.Modules().end());
    modules.push_back(LessonModule{u"defi", u"D\u00E9fi", u"", u"", {}});
    const LessonCatalog extended(std::move(modules));
    const LessonCatalog copy = extended;
    ASSERT_EQ(copy.Exercises().size(), 8u);
    EXPECT_EQ(copy.Exercises()[0], &copy.Modules()[0].Lessons[0].Exercises[0]);
    EXPECT_EQ(copy.Modules().size(), 2u);
}

}  // namespace
}  // namespace varlune::lessons
