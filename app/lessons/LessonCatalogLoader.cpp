/*
 * Builds the lesson catalogue from the embedded JSON resource. Load finds and decodes the bytes,
 * and Parse puts the built-in getting-started module first, then reads the root's "modules" array
 * through ReadModule and ReadLesson. Each localized text is chosen by the interface language at
 * the moment it is read, and descriptions pass through ExpandKeyNames. Each reader throws on the
 * first missing or malformed element, so a load yields either the whole catalogue or an exception.
 */
#include "app/lessons/LessonCatalogLoader.h"

#include <array>

#include "app/lessons/LessonCatalogErrors.h"
#include "app/lessons/TutorialSteps.h"
#include "app/shell/store/InterfaceLanguage.h"
#include "app/shell/store/StoreErrors.h"
#include "engine/core/EmbeddedResources.h"
#include "engine/core/InvariantCase.h"
#include "engine/core/Json.h"
#include "engine/core/UnicodeCharacters.h"
#include "engine/core/Utf.h"

namespace varlune::lessons {
namespace {

constexpr std::u16string_view kPractice = u"practice";
// The two words are joined by a no-break space so the key name does not wrap across lines.
constexpr std::u16string_view kAltGrName = u"Alt\u00A0Gr";

struct Wording {
    std::u16string_view French;
    std::u16string_view English;
};

// One instruction per getting-started step, in step order; BuildGettingStartedModule reads entry i
// for the step at index i of TutorialSteps::Steps.
constexpr std::array<Wording, shell::kLearningStepCount> kGettingStartedInstructions{{
    {u"Tapez \u00C9 pour d\u00E9couvrir les majuscules accentu\u00E9es.",
     u"Type \u00C9 to discover accented capitals."},
    {u"Tapez cette phrase en utilisant Verr. Maj. pour les capitales accentu\u00E9es.",
     u"Type this sentence using Caps Lock for accented capitals."},
    {u"Tapez cette adresse e-mail.", u"Type this email address."},
    {u"Tapez cette phrase de typographie fran\u00E7aise.",
     u"Type this French typography sentence."},
    {u"Tapez cette ligne de code.", u"Type this line of code."},
    {u"Tapez ces mots \u00E9trangers.", u"Type these foreign words."},
    {u"Tapez ce message.", u"Type this message."},
    {u"Tapez ces lettres des langues d\u2019Afrique.", u"Type these letters of African languages."},
}};

// Reads the interface language at each call, so the text follows the language current when the
// catalogue is built.
std::u16string Choose(const Wording& wording) {
    return std::u16string(shell::InterfaceLanguage::IsEnglish() ? wording.English : wording.French);
}

const json::Value& RequireObject(const json::Value& value) {
    if (!value.IsObject()) {
        throw shell::InvalidOperationError("Objet JSON attendu, trouv\xC3\xA9 " +
                                           std::string(json::KindName(value.Kind())) + ".");
    }
    return value;
}

// A missing property and a property of another JSON kind fail alike; an element that is not an
// object fails earlier, in RequireObject.
std::u16string RequiredString(const json::Value& element, std::string_view name) {
    const json::Value* value = RequireObject(element).Find(name);
    if (value == nullptr || !value->IsString()) {
        throw shell::CorruptDataError("Propri\xC3\xA9t\xC3\xA9 string requise manquante: " +
                                      std::string(name));
    }
    return value->AsString16();
}

// Returns an empty string when the property is missing or is not a string, so callers cannot tell
// those cases from an empty value.
std::u16string OptionalString(const json::Value& element, std::string_view name) {
    const json::Value* value = RequireObject(element).Find(name);
    return value != nullptr && value->IsString() ? value->AsString16() : std::u16string();
}

// The English variant when the interface is English and it is not empty, else the French one.
std::u16string Localized(const json::Value& element, std::string_view french,
                         std::string_view english, bool required) {
    // With English active and titleEn set to "Basics", the title is "Basics"; with titleEn empty
    // or absent, the French title is used instead. For a required text, the French value read
    // below is discarded, and only its absence matters.
    if (shell::InterfaceLanguage::IsEnglish()) {
        std::u16string value = OptionalString(element, english);
        if (!value.empty()) {
            if (required) {
                RequiredString(element, french);  // required in every language
            }
            return value;
        }
    }
    return required ? RequiredString(element, french) : OptionalString(element, french);
}

std::span<const json::Value> RequiredArray(const json::Value& element, std::string_view name) {
    const json::Value* value = RequireObject(element).Find(name);
    // A missing key and a key of the wrong kind throw different error types.
    if (value == nullptr) {
        throw LessonKeyNotFoundError("Cl\xC3\xA9 '" + std::string(name) + "' absente.");
    }
    if (!value->IsArray()) {
        throw shell::InvalidOperationError("'" + std::string(name) + "' n'est pas un tableau.");
    }
    return value->Items();
}

std::vector<std::u16string> ReadCharacters(const json::Value& lesson) {
    std::vector<std::u16string> characters;
    // The key is optional: a missing value or one that is not an array gives an empty list. A null
    // entry becomes an empty string, which keeps the other entries at their positions.
    const json::Value* value = lesson.Find("characters");
    if (value == nullptr || !value->IsArray()) {
        return characters;
    }
    for (const json::Value& item : value->Items()) {
        if (item.IsNull()) {
            characters.emplace_back();
        } else if (item.IsString()) {
            characters.push_back(item.AsString16());
        } else {
            throw shell::InvalidOperationError("Caract\xC3\xA8re de le\xC3\xA7on illisible: " +
                                               std::string(json::KindName(item.Kind())) + ".");
        }
    }
    return characters;
}

LessonLesson ReadLesson(const std::u16string& moduleId, const json::Value& element) {
    LessonLesson lesson;
    lesson.ModuleId = moduleId;
    lesson.Id = RequiredString(element, "id");
    lesson.Characters = ReadCharacters(element);
    // Exercise indices count from 0 within the lesson, in file order.
    std::int32_t index = 0;
    for (const json::Value& exercise : RequiredArray(element, "exercises")) {
        std::u16string type = RequiredString(exercise, "type");
        // The first non-practice exercise aborts the whole load instead of being skipped.
        if (type != kPractice) {
            throw LessonNotSupportedError("Type d'exercice non support\xC3\xA9 en v1: " +
                                          Utf16ToUtf8(type));
        }
        std::u16string instruction = Localized(exercise, "instruction", "instructionEn", true);
        std::u16string content = RequiredString(exercise, "content");
        lesson.Exercises.emplace_back(moduleId, lesson.Id, index, std::move(type),
                                      std::move(instruction), std::move(content),
                                      LessonExercise::kModeFree);
        ++index;
    }
    // The title and description are read after the exercises, so an error in an exercise is
    // reported before a missing title.
    lesson.Title = Localized(element, "title", "titleEn", true);
    lesson.Description = LessonCatalogLoader::ExpandKeyNames(
        Localized(element, "description", "descriptionEn", false));
    return lesson;
}

LessonModule ReadModule(const json::Value& element) {
    LessonModule module;
    module.Id = RequiredString(element, "id");
    for (const json::Value& lesson : RequiredArray(element, "lessons")) {
        module.Lessons.push_back(ReadLesson(module.Id, lesson));
    }
    module.Title = Localized(element, "title", "titleEn", true);
    module.Description = LessonCatalogLoader::ExpandKeyNames(
        Localized(element, "description", "descriptionEn", false));
    // The icon is optional and is empty when absent.
    module.Icon = OptionalString(element, "icon");
    return module;
}

// Letters, nonspacing marks, decimal digits and connector punctuation such as the underscore count
// as word characters; a character of any other category is a word boundary.
bool IsWordCharacter(char32_t c) {
    using unicode::GeneralCategory;
    switch (unicode::GetGeneralCategory(c)) {
        case GeneralCategory::Lu:
        case GeneralCategory::Ll:
        case GeneralCategory::Lt:
        case GeneralCategory::Lm:
        case GeneralCategory::Lo:
        case GeneralCategory::Mn:
        case GeneralCategory::Nd:
        case GeneralCategory::Pc:
            return true;
        default:
            return false;
    }
}

// Requires end >= 1. A low surrogate preceded by a high surrogate is read as the pair's code
// point; a lone surrogate is returned as its own unit.
char32_t CodePointBefore(std::u16string_view text, std::size_t end) {
    const char16_t last = text[end - 1];
    if (last >= 0xDC00 && last <= 0xDFFF && end >= 2 && text[end - 2] >= 0xD800 &&
        text[end - 2] <= 0xDBFF) {
        return unicode::CodePointAt(text, end - 2);
    }
    return last;
}

std::u16string ReplaceWholeWord(std::u16string_view text, std::u16string_view word,
                                std::u16string_view replacement) {
    std::u16string result;
    std::size_t start = 0;
    // After a rejected match, the search resumes one unit later. In "AltGr+E" the match is bounded
    // by the start and '+', so it is replaced; in "AltGrs" the trailing letter rejects it. The
    // search is case-sensitive, so "altgr" is left as is.
    for (std::size_t at = text.find(word); at != std::u16string_view::npos;
         at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        const bool boundaryBefore = at == 0 || !IsWordCharacter(CodePointBefore(text, at));
        const bool boundaryAfter =
            end == text.size() || !IsWordCharacter(unicode::CodePointAt(text, end));
        if (!boundaryBefore || !boundaryAfter) {
            continue;
        }
        result.append(text.substr(start, at - start)).append(replacement);
        start = end;
    }
    // Copies whatever follows the last replaced match, or the whole text when there was none.
    result.append(text.substr(start));
    return result;
}

bool SameUnitIgnoringCase(char16_t a, char16_t b) {
    return a == b ||
           unicode::ToUpperInvariant(char32_t{a}) == unicode::ToUpperInvariant(char32_t{b});
}

std::u16string ReplaceIgnoringCase(std::u16string_view text, std::u16string_view placeholder,
                                   std::u16string_view replacement) {
    std::u16string result;
    std::size_t i = 0;
    // Scans left to right and skips past each replaced match, so matches never overlap and a
    // replacement is never rescanned.
    while (i < text.size()) {
        // Keeps the comparison below from reading past the end when fewer units remain than the
        // placeholder holds.
        bool match = text.size() - i >= placeholder.size();
        for (std::size_t k = 0; match && k < placeholder.size(); ++k) {
            // Case is folded per UTF-16 unit, so "{caps}" and "{Caps}" both match "{CAPS}".
            match = SameUnitIgnoringCase(text[i + k], placeholder[k]);
        }
        if (match) {
            result.append(replacement);
            i += placeholder.size();
        } else {
            result.push_back(text[i]);
            ++i;
        }
    }
    return result;
}

}  // namespace

LessonCatalog LessonCatalogLoader::Load(std::string_view resourceName) {
    // A missing resource is reported as a file-not-found error carrying the resource name.
    const auto bytes = FindEmbeddedResource(resourceName);
    if (!bytes) {
        throw shell::FileError(
            shell::FileErrorKind::FileNotFound,
            "Ressource '" + std::string(resourceName) + "' introuvable dans l'assemblage.");
    }
    return Parse(DecodeTextWithBom(*bytes));
}

LessonCatalog LessonCatalogLoader::Parse(std::string_view utf8Json) {
    const json::Value root = json::Parse(utf8Json);
    std::vector<LessonModule> modules;
    // The getting-started module is built before the JSON is read, so it is Modules()[0] of every
    // catalogue Parse returns, and its exercises come first in Exercises().
    modules.push_back(BuildGettingStartedModule());
    for (const json::Value& module : RequiredArray(root, "modules")) {
        modules.push_back(ReadModule(module));
    }
    return LessonCatalog(std::move(modules));
}

LessonModule LessonCatalogLoader::BuildGettingStartedModule() {
    LessonLesson lesson;
    lesson.ModuleId = u"initiation";
    lesson.Id = u"premiers-pas";
    lesson.Title = Choose({u"Prise en main", u"Getting started"});
    lesson.Description = Choose({u"Les 8 exercices courts de la prise en main de Varlune.",
                                 u"The 8 short Getting started exercises for Varlune."});
    for (std::size_t i = 0; i < TutorialSteps::Steps.size(); ++i) {
        // These exercises use strict mode, unlike those read from JSON, which use free mode; their
        // targets come from TutorialSteps.
        lesson.Exercises.emplace_back(
            lesson.ModuleId, lesson.Id, static_cast<std::int32_t>(i), std::u16string(kPractice),
            Choose(kGettingStartedInstructions[i]), std::u16string(TutorialSteps::Steps[i].Target),
            LessonExercise::kModeStrict);
    }
    // The module and its one lesson both use the id already set as the lesson's ModuleId.
    LessonModule module;
    module.Id = u"initiation";
    module.Title = Choose({u"Prise en main", u"Getting started"});
    module.Description = Choose({u"Rejouer la prise en main propos\u00E9e \u00E0 l\u2019accueil.",
                                 u"Replay Getting started from the welcome screen."});
    module.Icon = u"\U0001F680";
    module.Lessons.push_back(std::move(lesson));
    return module;
}

std::u16string LessonCatalogLoader::ExpandKeyNames(std::u16string_view text) {
    // The language is read once, so one call uses a single language throughout.
    const bool english = shell::InterfaceLanguage::IsEnglish();
    // The placeholders go first: the bare word would otherwise split "{AltGr}" in two and
    // leave it unexpanded.
    std::u16string expanded = ReplaceIgnoringCase(text, u"{ALTGR}", kAltGrName);
    expanded = ReplaceWholeWord(expanded, u"AltGr", kAltGrName);
    // In English, "Press {shift}+{altgr}" becomes "Press Shift+Alt Gr"; in French it becomes
    // "Press Maj+Alt Gr".
    expanded = ReplaceIgnoringCase(expanded, u"{SHIFT}", english ? u"Shift" : u"Maj");
    return ReplaceIgnoringCase(expanded, u"{CAPS}", english ? u"Caps Lock" : u"Verr. Maj.");
}

}  // namespace varlune::lessons
