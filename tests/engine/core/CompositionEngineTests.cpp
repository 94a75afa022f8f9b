/*
 * Drives CompositionEngine, which turns the outputs of key presses into text to type while holding
 * at most one pending dead key between presses. Replay feeds each sequence to a fresh engine and
 * checks each step's text and composed flag, then the dead key left pending at the end. The
 * sequences run on the embedded layout and on small hand-built layouts. The last test calls
 * HandleDeadKey and Reset directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/CompositionEngine.h"
#include "engine/core/EmbeddedResources.h"
#include "engine/core/LayoutJsonReader.h"
#include "engine/core/Utf.h"

namespace varlune {
namespace {

const Layout& EmbeddedLayout() {
    // Parsed once per test program and shared; the tests only read it.
    static const Layout layout = LayoutJsonReader::Load(OpenEmbeddedResource("layout.json"));
    return layout;
}

struct Step {
    std::u16string output;  // what the key produced on its layer
    std::u16string text;    // what the engine says to type
    // In these tables Composed is false only for outputs typed with no dead key pending.
    bool composed;
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
    // The dead key expected to be pending after the last step, or nullopt for none.
    std::optional<std::u16string> pendingAfter;
};

void Replay(const Layout& layout, const std::vector<Sequence>& sequences) {
    for (const auto& sequence : sequences) {
        // A new engine per sequence, so no pending dead key leaks into the next one.
        CompositionEngine engine(layout);
        for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
            const Step& step = sequence.steps[i];
            const CompositionResult result = engine.ProcessOutput(step.output);
            // Compared as UTF-8 so a failure prints readable text.
            EXPECT_EQ(Utf16ToUtf8(result.Text), Utf16ToUtf8(step.text))
                << sequence.name << ", step " << i;
            EXPECT_EQ(result.Composed, step.composed) << sequence.name << ", step " << i;
        }
        EXPECT_EQ(engine.PendingDeadKey(), sequence.pendingAfter) << sequence.name;
    }
}

TEST(CompositionEngine, ComposesAndChainsOnTheEmbeddedLayout) {
    // A dead key first yields empty text and waits; the next output is looked up in its table, and
    // without an entry the standalone character (the table's space entry) comes out first, as in
    // "^b". A second dead key may itself have an entry, which chains; otherwise the first gives
    // out its standalone and the second waits.
    const std::vector<Sequence> sequences = {
        {"plain key", {{u"a", u"a", false}}, std::nullopt},
        {"dead key alone", {{u"dk_circumflex", u"", true}}, u"dk_circumflex"},
        {"circumflex e", {{u"dk_circumflex", u"", true}, {u"e", u"ê", true}}, std::nullopt},
        {"circumflex é", {{u"dk_circumflex", u"", true}, {u"é", u"É", true}}, std::nullopt},
        {"circumflex n", {{u"dk_circumflex", u"", true}, {u"n", u"ñ", true}}, std::nullopt},
        {"tilde n", {{u"dk_tilde", u"", true}, {u"n", u"ñ", true}}, std::nullopt},
        {"acute e", {{u"dk_acute", u"", true}, {u"e", u"é", true}}, std::nullopt},
        {"no entry: standalone then the output",
         {{u"dk_circumflex", u"", true}, {u"b", u"^b", true}, {u"b", u"b", false}},
         std::nullopt},
        {"space gives the standalone character",
         {{u"dk_circumflex", u"", true}, {u" ", u"^", true}},
         std::nullopt},
        {"circumflex twice",
         {{u"dk_circumflex", u"", true}, {u"dk_circumflex", u"\u0302", true}},
         std::nullopt},
        {"greek twice", {{u"dk_greek", u"", true}, {u"dk_greek", u"µ", true}}, std::nullopt},
        {"extended latin twice",
         {{u"dk_extended_latin", u"", true}, {u"dk_extended_latin", u" ", true}},
         std::nullopt},
        {"cyrillic twice",
         {{u"dk_cyrillic", u"", true}, {u"dk_cyrillic", u" ", true}},
         std::nullopt},
        {"extended cyrillic twice",
         {{u"dk_cyrillic_ext", u"", true}, {u"dk_cyrillic_ext", u" ", true}},
         std::nullopt},
        {"greek a, and µ typed as a character",
         {{u"dk_greek", u"", true},
          {u"a", u"α", true},
          {u"dk_greek", u"", true},
          {u"µ", u"µ", true}},
         std::nullopt},
        {"cyrillic a", {{u"dk_cyrillic", u"", true}, {u"a", u"\u0430", true}}, std::nullopt},
        {"scientific / and -",
         {{u"dk_scientific", u"", true},
          {u"/", u"÷", true},
          {u"dk_scientific", u"", true},
          {u"-", u"\u2212", true}},
         std::nullopt},
        {"scientific then stroke chains",
         {{u"dk_scientific", u"", true}, {u"dk_stroke", u"÷", true}},
         std::nullopt},
        {"cyrillic then circumflex chains",
         {{u"dk_cyrillic", u"", true}, {u"dk_circumflex", u"\u045F", true}},
         std::nullopt},
        {"cyrillic then greek chains",
         {{u"dk_cyrillic", u"", true}, {u"dk_greek", u"\u0402", true}},
         std::nullopt},
        {"macron then acute chains",
         {{u"dk_macron", u"", true}, {u"dk_acute", u"\u1DC7", true}},
         std::nullopt},
        {"a space-standalone dead key never chains behind another",
         {{u"dk_greek", u"", true}, {u"dk_cyrillic", u"µ", true}},
         u"dk_cyrillic"},
        {"no chain: the first gives up, the second waits and then composes",
         {{u"dk_circumflex", u"", true}, {u"dk_acute", u"^", true}, {u"e", u"é", true}},
         std::nullopt},
        {"a pending dead key the layout does not know is dropped",
         {{u"dk_nowhere", u"", true}, {u"e", u"e", true}},
         std::nullopt},
        {"an unknown dead key gives way to the next one",
         {{u"dk_nowhere", u"", true}, {u"dk_circumflex", u"", true}, {u"e", u"ê", true}},
         std::nullopt},
        {"a known dead key then an unknown one",
         {{u"dk_circumflex", u"", true}, {u"dk_nowhere", u"^", true}},
         u"dk_nowhere"},
    };
    Replay(EmbeddedLayout(), sequences);
}

TEST(CompositionEngine, RecognisesDeadKeyIdentifiersByPrefixAndLength) {
    Layout layout;
    DeadKeyDefinition shortest;
    shortest.Name = u"dk_";
    shortest.Table = {{u" ", u"*"}, {u"x", u"y"}};
    layout.DeadKeys.emplace(u"dk_", shortest);
    // Only the exact lower-case prefix dk_ makes a dead key; "dk", "d" and "DK_circumflex" are
    // typed as they are. "xyz" matches no table key, so the standalone "*" is put in front of it.
    const std::vector<Sequence> sequences = {
        {"exactly dk_ is a dead key", {{u"dk_", u"", true}, {u"x", u"y", true}}, std::nullopt},
        {"dk is typed", {{u"dk", u"dk", false}}, std::nullopt},
        {"d is typed", {{u"d", u"d", false}}, std::nullopt},
        {"case matters", {{u"DK_circumflex", u"DK_circumflex", false}}, std::nullopt},
        {"empty output", {{u"", u"", false}}, std::nullopt},
        {"longer texts pass through a pending dead key",
         {{u"dk_", u"", true}, {u"xyz", u"*xyz", true}},
         std::nullopt},
    };
    Replay(layout, sequences);
    // The bare prefix counts as a dead-key identifier; "dk" does not.
    EXPECT_TRUE(CompositionEngine::IsDeadKeyIdentifier(u"dk_"));
    EXPECT_FALSE(CompositionEngine::IsDeadKeyIdentifier(u"dk"));
}

TEST(CompositionEngine, DeadKeysWithoutStandaloneCharacter) {
    Layout layout;
    DeadKeyDefinition silent;
    silent.Name = u"dk_silent";
    silent.Table = {{u"a", u"ā"}};
    layout.DeadKeys.emplace(u"dk_silent", silent);
    DeadKeyDefinition empty;
    empty.Name = u"dk_empty";
    empty.Table = {{u" ", u""}, {u"", u"chained"}};
    layout.DeadKeys.emplace(u"dk_empty", empty);
    // dk_silent has no space entry and so no standalone: an unmatched output comes out alone, and
    // a second press emits nothing and stays pending. dk_empty maps space to the empty string and
    // has an entry under the empty key, yet pressing it twice still emits nothing and leaves it
    // pending.
    const std::vector<Sequence> sequences = {
        {"no entry and no standalone: the output alone",
         {{u"dk_silent", u"", true}, {u"b", u"b", true}},
         std::nullopt},
        {"twice: no standalone to chain with, the second waits",
         {{u"dk_silent", u"", true}, {u"dk_silent", u"", true}},
         u"dk_silent"},
        {"an empty standalone character never chains",
         {{u"dk_empty", u"", true}, {u"dk_empty", u"", true}},
         u"dk_empty"},
    };
    Replay(layout, sequences);
}

TEST(CompositionEngine, HandleDeadKeyAndResetDriveThePendingState) {
    const Layout& layout = EmbeddedLayout();
    CompositionEngine engine(layout);
    // Reset reports whether a dead key was pending, and clears it.
    EXPECT_FALSE(engine.Reset()) << "nothing pending";
    EXPECT_EQ(engine.PendingDeadKey(), std::nullopt);

    EXPECT_EQ(engine.HandleDeadKey(u"dk_circumflex"), (CompositionResult{u"", true}));
    EXPECT_EQ(engine.PendingDeadKey(), u"dk_circumflex");
    EXPECT_TRUE(engine.Reset());
    EXPECT_EQ(engine.PendingDeadKey(), std::nullopt);
    EXPECT_FALSE(engine.Reset());
    // After the reset a plain output passes through uncomposed.
    EXPECT_EQ(engine.ProcessOutput(u"e"), (CompositionResult{u"e", false}));

    // The pending identifier handed back in, as a caller holding the view might do.
    engine.HandleDeadKey(u"dk_greek");
    // The argument is the pending value itself; handing it back resolves the same-key entry, µ for
    // greek and U+0302 for circumflex, and clears the pending state.
    EXPECT_EQ(engine.HandleDeadKey(*engine.PendingDeadKey()), (CompositionResult{u"µ", true}));
    engine.HandleDeadKey(u"dk_circumflex");
    EXPECT_EQ(engine.HandleDeadKey(*engine.PendingDeadKey()), (CompositionResult{u"\u0302", true}));
    EXPECT_EQ(engine.PendingDeadKey(), std::nullopt);
}

}  // namespace
}  // namespace varlune
