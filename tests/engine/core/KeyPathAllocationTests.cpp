/*
 * Checks that the per-keystroke path allocates nothing. That path covers key output lookups in
 * every modifier combination, a dead-key composition, a dead-key lookup and a sequence of engine
 * steps, all run after the layout and engine are built.
 */
#include <gtest/gtest.h>

#include "engine/core/CompositionEngine.h"
#include "engine/core/EmbeddedResources.h"
#include "engine/core/LayoutJsonReader.h"
#include "tests/support/AllocationCounter.h"

namespace varlune {
namespace {

TEST(KeyPath, NeedsNoAllocation) {
    const Layout layout = LayoutJsonReader::Load(OpenEmbeddedResource("layout.json"));
    CompositionEngine engine(layout);
    const KeyDefinition& d01 = layout.Keys.at(0x10);
    const DeadKeyDefinition& circumflex = layout.DeadKeys.at(u"dk_circumflex");

    // Read after loading, so only the calls below are counted; any allocation between here and the
    // final check makes the two counts differ.
    const std::size_t before = ::varlune::testing::AllocationCount();
    std::size_t found = 0;
    for (bool shift : {false, true}) {
        for (bool altGr : {false, true}) {
            for (bool caps : {false, true}) {
                found += d01.GetOutput(shift, altGr, caps).has_value() ? 1 : 0;
            }
        }
    }
    found += circumflex.TryCompose(u"e") != nullptr ? 1 : 0;
    found += layout.FindDeadKey(u"dk_cyrillic_ext") != nullptr ? 1 : 0;
    // Mixes plain text, repeated and chained dead keys and an identifier the layout lacks, so
    // several kinds of sequence run inside the counted span.
    const char16_t* outputs[] = {u"a",
                                 u"dk_circumflex",
                                 u"e",
                                 u"dk_circumflex",
                                 u"b",
                                 u"dk_greek",
                                 u"dk_greek",
                                 u"dk_scientific",
                                 u"dk_stroke",
                                 u"dk_circumflex",
                                 u"dk_acute",
                                 u"e",
                                 u"dk_cyrillic_ext",
                                 u"dk_cyrillic_ext",
                                 u"dk_nowhere",
                                 u"x"};
    for (const char16_t* output : outputs) {
        found += engine.ProcessOutput(output).Text.size();
    }
    EXPECT_EQ(::varlune::testing::AllocationCount(), before);
    // Summing the results keeps them used, and a nonzero total shows that at least one call found
    // something rather than every lookup missing.
    EXPECT_GT(found, 0u);
}

}  // namespace
}  // namespace varlune
