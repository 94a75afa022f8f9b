/*
 * Tests for how an exercise is identified. ComputeHash covers the type and the content, with CRLF
 * line endings normalised, and ComputeLegacyHash also covers the instruction. An exercise's keys
 * are built from the module id, lesson id, index and hash. The last test loads the shipped
 * catalogue and checks that LegacyInstructionHashes and LegacyContentKeys, drawn from the
 * instruction and content histories, still lead to keys filed under earlier wordings, texts or
 * indexes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/lessons/LessonCatalogLoader.h"
#include "app/lessons/LessonContentHistory.h"
#include "app/lessons/LessonExercise.h"
#include "app/lessons/LessonInstructionHistory.h"
#include "tests/app/lessons/LessonLanguage.h"

namespace varlune::lessons {
namespace {

using testing::ScopedLanguage;

// The form every exercise hash takes: exactly 64 lower-case hexadecimal characters.
bool IsLowerHex64(std::u16string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char16_t c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

// Fixed expected digests pin down both hash functions, so any change to what they cover or how
// they are computed fails here. The last two cases show that CRLF and LF contents hash alike.
TEST(LessonExerciseTest, HashesOfKnownTexts) {
    struct Case {
        std::u16string hash, expected;
    };
    const Case cases[] = {
        {LessonExercise::ComputeHash(u"practice", u". . . . ."),
         u"582312331cda2a6b901d144780597ab18be94afb15855a67f04e1991daf47022"},
        {LessonExercise::ComputeLegacyHash(
             u"practice", u"Tapez le point cinq fois, une espace entre chaque.", u". . . . ."),
         u"da25bfb46dbf06e380ffb836e7e50709fdfd064bb0d30730f59cb4e557ba6736"},
        {LessonExercise::ComputeHash(u"practice", u"ligne 1\r\nligne 2"),
         u"5c9117ef0c58bcefe86331fdd991728b9bbe978d94fb6f1dad5dca7af3eb3457"},
        {LessonExercise::ComputeHash(u"practice", u"ligne 1\nligne 2"),
         u"5c9117ef0c58bcefe86331fdd991728b9bbe978d94fb6f1dad5dca7af3eb3457"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.hash, c.expected);
    }
    // Only the content is normalised in the older hash.
    EXPECT_NE(LessonExercise::ComputeLegacyHash(u"practice", u"a\r\nb", u"c"),
              LessonExercise::ComputeLegacyHash(u"practice", u"a\nb", u"c"));
}

TEST(LessonExerciseTest, IdentityOfAnExercise) {
    // The two exercises differ in instruction and in line endings yet share a hash. Only the type
    // and content feed ComputeHash, and only CRLF is rewritten; a lone carriage return stays.
    const LessonExercise crlf(u"email-web", u"point", 0, u"practice", u"Tapez.", u"a\r\nb\rc", 0);
    const LessonExercise lf(u"email-web", u"point", 0, u"practice", u"Autre.", u"a\nb\rc", 0);
    EXPECT_EQ(crlf.Content(), u"a\nb\rc");
    EXPECT_EQ(crlf.Hash(), lf.Hash());
    EXPECT_EQ(crlf.KeyPrefix(), u"email-web/point/0/");
    EXPECT_EQ(crlf.HistoryId(), u"email-web/point/0");
    // ProgressKey is the key prefix followed by the hash; HistoryId is the prefix without its
    // final slash.
    EXPECT_EQ(crlf.ProgressKey(), u"email-web/point/0/" + crlf.Hash());
    EXPECT_TRUE(IsLowerHex64(crlf.Hash()));
    // An index with more than one digit is written in full in the prefix.
    EXPECT_EQ(LessonExercise(u"m", u"l", 12, u"practice", u"", u"", 1).KeyPrefix(), u"m/l/12/");
}

TEST(LessonExerciseTest, GeneratedModulesAreExactlyReviewAndOwnText) {
    struct Case {
        std::optional<std::u16string_view> id;
        bool expected;
    };
    // Only "revision" and "texte" count, matched exactly: a different case, a trailing space or an
    // absent id all fail.
    const Case cases[] = {{u"revision", true}, {u"texte", true},       {u"Texte", false},
                          {u"texte ", false},  {u"initiation", false}, {std::nullopt, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(LessonExercise::IsGeneratedModule(c.id), c.expected);
    }
}

TEST(LessonExerciseTest, WithoutHistoryOnlyTheCurrentInstructionHash) {
    const LessonExercise exercise(u"sans-historique", u"l", 0, u"practice", u"Tapez.", u"abc", 0);
    // With no history the only legacy hash is the one for the current instruction, and there are
    // no earlier content keys.
    ASSERT_EQ(exercise.LegacyInstructionHashes().size(), 1u);
    EXPECT_EQ(exercise.LegacyInstructionHashes()[0],
              LessonExercise::ComputeLegacyHash(u"practice", u"Tapez.", u"abc"));
    EXPECT_TRUE(exercise.LegacyContentKeys().empty());
    // Both calls return the same reference, so the list is built once and kept.
    EXPECT_EQ(&exercise.LegacyContentKeys(), &exercise.LegacyContentKeys());  // cached
}

// Throws when no exercise has the history id, so the test fails instead of reading the wrong
// exercise.
const LessonExercise& Find(const LessonCatalog& catalog, std::u16string_view historyId) {
    for (const LessonExercise* exercise : catalog.Exercises()) {
        if (exercise->HistoryId() == historyId) {
            return *exercise;
        }
    }
    throw std::out_of_range("no such exercise");
}

bool Contains(const std::vector<std::u16string>& list, const std::u16string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Results filed under an earlier wording or text of an exercise, or under the index it had,
// are found again through the shipped histories.
TEST(LessonExerciseTest, EarlierKeysStillCount) {
    ScopedLanguage french(u"fr");
    const LessonCatalog catalog = LessonCatalogLoader::Load(LessonCatalogLoader::ResourceName);

    const LessonExercise& email = Find(catalog, u"initiation/premiers-pas/2");
    const auto& hashes = email.LegacyInstructionHashes();
    // Four legacy hashes, one for each recorded wording of this step; the recorded wordings
    // include English ones.
    EXPECT_EQ(hashes.size(), 4u);
    EXPECT_TRUE(Contains(hashes, LessonExercise::ComputeLegacyHash(
                                     u"practice", u"Tape cette adresse e-mail.", email.Content())));
    EXPECT_TRUE(Contains(hashes, LessonExercise::ComputeLegacyHash(
                                     u"practice", u"Type this email address.", email.Content())));
    const auto& emailKeys = email.LegacyContentKeys();
    EXPECT_TRUE(Contains(
        emailKeys, u"initiation/premiers-pas/2/" +
                       LessonExercise::ComputeHash(u"practice", u"prenom.nom@varlune.example")));
    EXPECT_TRUE(Contains(
        emailKeys, u"initiation/premiers-pas/2/" +
                       LessonExercise::ComputeLegacyHash(u"practice", u"Tape cette adresse e-mail.",
                                                         u"prenom.nom@varlune.example")));
    // Four distinct instructions, each with the old content, then its version-2 key.
    EXPECT_EQ(emailKeys.size(), 5u);

    const LessonExercise& moved = Find(catalog, u"majuscules-accentuees/caps-a-grave/1");
    // This exercise's content history has two forms. The key built below files forms[1] under
    // index 2, where results under that text were stored.
    const auto forms = LessonContentHistory::FormsFor(moved.HistoryId());
    ASSERT_EQ(forms.size(), 2u);
    const auto& movedKeys = moved.LegacyContentKeys();
    const std::u16string fromIndexTwo = u"majuscules-accentuees/caps-a-grave/2/" +
                                        LessonExercise::ComputeHash(u"practice", forms[1].Content);
    EXPECT_TRUE(Contains(movedKeys, fromIndexTwo));
    // The instructions of index 2 count for its form too.
    for (const std::u16string& instruction :
         LessonInstructionHistory::InstructionsFor(u"majuscules-accentuees/caps-a-grave/2")) {
        EXPECT_TRUE(Contains(movedKeys, u"majuscules-accentuees/caps-a-grave/2/" +
                                            LessonExercise::ComputeLegacyHash(
                                                u"practice", instruction, forms[1].Content)));
    }
    // The current key is not repeated among the earlier ones.
    EXPECT_FALSE(Contains(movedKeys, moved.ProgressKey()));
}

}  // namespace
}  // namespace varlune::lessons
