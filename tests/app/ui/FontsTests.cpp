// Font specs, the window and process caches, registration of the embedded files, the fallback
// chain and the coverage rules that need no font.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/ui/AppFonts.h"
#include "app/ui/FontCoverage.h"
#include "app/ui/FontRequest.h"
#include "app/ui/WindowFonts.h"
#include "engine/core/EmbeddedResources.h"
#include "tests/app/shell/store/ProcessLogCapture.h"
#include "tests/app/ui/FakeFontPlatform.h"

namespace varlune::ui {
namespace {

using testing::FakeFontPlatform;

// A NaN scale must still give a valid height.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(FontSpecTest, CreateScalesTheSizeTruncatingTowardZero) {
    struct Case {
        std::int32_t size;
        float scale;
        std::int32_t height;
    };
    // Height is size × scale truncated toward zero, with a floor of 1 and a ceiling of int32 max.
    // So 13 × 1.25 = 16.25 gives 16, and 9 × 1.75 = 15.75 gives 15, not 16. A zero or negative
    // size gives 1, and so does a NaN scale. kMax × 2 saturates at kMax.
    const Case cases[] = {
        {13, 1.25f, 16},                  // 16.25
        {1, 0.5f, 1},                     // at least 1
        {10, 1.5f, 15},  {9, 1.75f, 15},  // 15.75
        {12, 1.0f, 12},  {0, 2.0f, 1},   {-4, 1.0f, 1}, {20, kNaN, 1}, {kMax, 2.0f, kMax},
    };
    FakeFontPlatform platform;
    // An empty file set, so nothing is registered.
    AppFonts appFonts(platform, {});
    WindowFonts fonts(appFonts);
    for (const Case& c : cases) {
        // The braces build a ScaledFonts; its Fonts pointer becomes the spec's Owner.
        const FontSpec fontSpec = FontSpec::Create(u"DE Dezir", c.size, 600, {&fonts, c.scale});
        EXPECT_EQ(fontSpec.Height, c.height) << c.size << " x " << c.scale;
        EXPECT_EQ(fontSpec.Owner, &fonts);
        EXPECT_EQ(fontSpec.Weight, 600);
        EXPECT_EQ(fontSpec.Family, u"DE Dezir");
    }
}

TEST(FontSpecTest, EqualityAndHashCoverTheFourMembers) {
    FakeFontPlatform platform;
    AppFonts appFonts(platform, {});
    WindowFonts first(appFonts);
    WindowFonts second(appFonts);
    const FontSpec base{u"DE Dezir", 16, 400, &first};
    struct Case {
        const char* what;
        FontSpec other;
        bool equal;
    };
    // Family is compared case-sensitively. Owner is compared by pointer, so a different
    // WindowFonts, or none at all, makes the specs unequal.
    const Case cases[] = {
        {"same", {u"DE Dezir", 16, 400, &first}, true},
        {"family case", {u"de dezir", 16, 400, &first}, false},
        {"height", {u"DE Dezir", 17, 400, &first}, false},
        {"weight", {u"DE Dezir", 16, 600, &first}, false},
        {"another owner", {u"DE Dezir", 16, 400, &second}, false},
        {"no owner", {u"DE Dezir", 16, 400, nullptr}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base == c.other, c.equal) << c.what;
        if (c.equal) {
            // The hash is checked only for equal pairs, since unequal specs are allowed to
            // collide.
            EXPECT_EQ(FontSpecHash{}(base), FontSpecHash{}(c.other)) << c.what;
        }
    }
    EXPECT_EQ((FontSpec{u"VL Mono", 12, 500, nullptr}), (FontSpec{u"VL Mono", 12, 500, nullptr}));
}

TEST(FontSpecTest, OwnerAndNoOwnerResolveThroughDifferentCaches) {
    FakeFontPlatform platform;
    AppFonts appFonts(platform, {});
    WindowFonts fonts(appFonts);
    const FontSpec owned{u"VL Titre", 20, 600, &fonts};
    const FontSpec unowned{u"VL Titre", 20, 600, nullptr};

    // Handle() on an owned spec goes through its WindowFonts, while the unowned spec goes to the
    // process cache. Each cache creates its own font, so two fonts are created in total.
    const FontHandle fromWindow = owned.Handle();
    const FontHandle fromProcess = appFonts.GetFont(unowned);
    EXPECT_NE(fromWindow, fromProcess);
    EXPECT_EQ(fonts.Count(), 1u);
    // The second calls are served from each cache, so created stays at 2.
    EXPECT_EQ(owned.Handle(), fromWindow);
    EXPECT_EQ(appFonts.GetFont(unowned), fromProcess);
    EXPECT_EQ(platform.created.size(), 2u);
}

TEST(FontSpecTest, TextFormNamesTheMembersAndTheResolvedHandle) {
    FakeFontPlatform platform;
    // The first fake handle is numbered 4660, so the text form shows "Handle = 4660".
    platform.nextHandle = 4660;
    AppFonts appFonts(platform, {});
    WindowFonts fonts(appFonts);
    EXPECT_EQ(ToString(FontSpec{u"DE Dezir", 16, 600, &fonts}),
              u"FontSpec { Family = DE Dezir, Height = 16, Weight = 600, Owner = WindowFonts, "
              u"Handle = 4660 }");
    // With no owner, the Owner field is empty. A negative height is printed as given, not clamped.
    // Only the prefix is checked, since the handle value is not asserted here.
    const std::u16string unowned = ToString(FontSpec{u"VL Mono", -3, 500, nullptr});
    EXPECT_EQ(unowned.rfind(u"FontSpec { Family = VL Mono, Height = -3, Weight = 500, Owner = , "
                            u"Handle = ",
                            0),
              0u);
}

class WindowFontsTest : public ::testing::Test {
  protected:
    FakeFontPlatform platform;
    // Each test builds its own WindowFonts over this shared AppFonts and fake platform.
    AppFonts appFonts{platform, {}};
};

TEST_F(WindowFontsTest, TheSameScaleKeepsTheHandles) {
    WindowFonts fonts(appFonts);
    const FontSpec fontSpec = FontSpec::Create(u"DE Dezir", 13, 400, fonts.AtScale(1.5f));
    const FontHandle handle = fonts.GetFont(fontSpec);
    // Asking again for the current scale returns the same owner and scale and keeps every cached
    // handle.
    const ScaledFonts again = fonts.AtScale(1.5f);
    EXPECT_EQ(again.Fonts, &fonts);
    EXPECT_EQ(again.Scale, 1.5f);
    EXPECT_EQ(fonts.GetFont(fontSpec), handle);
    EXPECT_TRUE(platform.deleted.empty());
    EXPECT_EQ(platform.created.size(), 1u);
}

TEST_F(WindowFontsTest, ANewScaleDeletesEveryHandleFirst) {
    WindowFonts fonts(appFonts);
    // Sets the first scale, so the later call with 2.0 counts as a change.
    fonts.AtScale(1.0f);
    fonts.GetFont(FontSpec::Create(u"DE Dezir", 13, 400, {&fonts, 1.0f}));
    fonts.GetFont(FontSpec::Create(u"VL Mono", 13, 500, {&fonts, 1.0f}));
    fonts.AtScale(2.0f);
    // Both fonts created at scale 1.0 are deleted when the scale changes, leaving no live handle.
    EXPECT_EQ(platform.deleted.size(), 2u);
    EXPECT_TRUE(platform.live.empty());
    EXPECT_EQ(fonts.Count(), 0u);
    EXPECT_EQ(fonts.Scale(), 2.0f);
}

TEST_F(WindowFontsTest, ClearKeepsTheScaleAndDisposeForgetsIt) {
    WindowFonts fonts(appFonts);
    fonts.AtScale(1.25f);
    fonts.GetFont(FontSpec::Create(u"DE Dezir", 13, 400, {&fonts, 1.25f}));
    // Clear deletes every handle but keeps 1.25 as the current scale.
    fonts.Clear();
    EXPECT_EQ(fonts.Scale(), 1.25f);
    EXPECT_TRUE(platform.live.empty());

    fonts.GetFont(FontSpec::Create(u"DE Dezir", 13, 400, {&fonts, 1.25f}));
    fonts.Dispose();
    // Dispose leaves the scale as NaN. NaN equals no value, so the next AtScale, even with 1.25,
    // counts as a change.
    EXPECT_TRUE(std::isnan(fonts.Scale()));
    EXPECT_TRUE(platform.live.empty());
    // After disposal even the old scale empties the cache again.
    fonts.GetFont(FontSpec::Create(u"DE Dezir", 13, 400, {&fonts, 1.25f}));
    fonts.AtScale(1.25f);
    EXPECT_EQ(fonts.Count(), 0u);
    EXPECT_TRUE(platform.live.empty());
}

TEST_F(WindowFontsTest, DestructionDeletesTheHandlesAndANullHandleIsCached) {
    {
        WindowFonts fonts(appFonts);
        // This handle is never released by hand; destroying the WindowFonts must delete it.
        fonts.GetFont(FontSpec{u"VL Clavier", 20, 400, &fonts});
    }
    EXPECT_TRUE(platform.live.empty());

    // CreateFontW failing: the null handle is cached like any other and never deleted.
    struct FailingPlatform final : IFontPlatform {
        int creates = 0;
        int deletes = 0;
        // Stands in for a failing CreateFontW by always returning a null handle.
        FontHandle CreateFont(const FontSpec&) override {
            ++creates;
            return nullptr;
        }
        void DeleteFont(FontHandle) override { ++deletes; }
        std::uint32_t AddPrivateFont(std::span<const std::uint8_t>) override { return 0; }
    } failing;
    AppFonts failingFonts(failing, {});
    WindowFonts fonts(failingFonts);
    const FontSpec fontSpec{u"VL Clavier", 20, 400, &fonts};
    EXPECT_EQ(fonts.GetFont(fontSpec), nullptr);
    EXPECT_EQ(fonts.GetFont(fontSpec), nullptr);
    // The null handle was cached, so the second GetFont did not try to create the font again.
    EXPECT_EQ(failing.creates, 1);
    fonts.Clear();
    // Clear skips DeleteFont for the cached null handle.
    EXPECT_EQ(failing.deletes, 0);
}

// Embedded files of a fake program; a missing entry cannot be opened.
struct FakeFiles {
    // Names are listed in this order, including names that have no bytes.
    std::vector<std::string> names;
    std::map<std::string, std::vector<std::uint8_t>> bytes;
    int listings = 0;

    // Both callbacks capture this, so the FakeFiles must outlive any AppFonts built from them.
    EmbeddedFontFiles Files() {
        return EmbeddedFontFiles{
            [this] {
                ++listings;
                return std::vector<std::string_view>(names.begin(), names.end());
            },
            [this](std::string_view name) -> std::optional<std::span<const std::uint8_t>> {
                const auto found = bytes.find(std::string(name));
                if (found == bytes.end()) {
                    // A name with no bytes entry is treated as a file that cannot be opened.
                    return std::nullopt;
                }
                return std::span<const std::uint8_t>(found->second);
            }};
    }
};

TEST(AppFontsTest, FileNamesAreTakenByOrdinalPrefixAndSuffix) {
    struct Case {
        std::string_view name;
        bool taken;
    };
    // A name is taken only if it starts with "font." and ends with ".ttf", compared
    // case-sensitively and without a folder. "font.ttf" is taken because its prefix and suffix
    // share the dot. "font." and ".ttf" alone are not taken.
    const Case cases[] = {
        {"font.vl-texte-400.ttf", true}, {"font.ttf", true},    {"layout.json", false},
        {"Font.a.ttf", false},           {"font.a.TTF", false}, {"font.a.otf", false},
        {"fonts/font.a.ttf", false},     {"font.", false},      {".ttf", false},
        {"xfont.a.ttf", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppFonts::IsFontFileName(c.name), c.taken) << c.name;
    }
}

TEST(AppFontsTest, RegistrationAddsTheFontFilesInOrderAndLogsEachFailure) {
    shell::testing::ProcessLogCapture log;
    FakeFiles files;
    // Only the lowercase "font.….ttf" names are taken. They are used in listing order, not sorted,
    // so font.b comes before font.a.
    files.names = {"layout.json",   "font.b.ttf",     "Font.x.ttf", "font.bad.ttf",
                   "font.gone.ttf", "font.empty.ttf", "font.a.ttf"};
    files.bytes = {{"layout.json", {9}},     {"font.b.ttf", {2}},    {"Font.x.ttf", {5}},
                   {"font.bad.ttf", {0xEE}}, {"font.empty.ttf", {}}, {"font.a.ttf", {1}}};
    FakeFontPlatform platform;
    AppFonts fonts(platform, files.Files());

    fonts.EnsureRegistered();
    EXPECT_TRUE(fonts.Registered());
    // The first bytes of the files reach the platform in order: font.b gives 2, and font.bad gives
    // 0xEE, which throws. font.empty is an empty span, which the fake reads as 0, and font.a gives
    // 1. font.gone cannot be opened, so it never reaches the platform.
    EXPECT_EQ(platform.added, (std::vector<std::uint8_t>{2, 0xEE, 0, 1}));
    // 2 + 0 + 1 = 3; the file that threw adds nothing.
    EXPECT_EQ(fonts.FontsAdded(), 3u);
    EXPECT_TRUE(log.Has("AppFonts font.bad.ttf"));
    EXPECT_TRUE(log.Has("AddFontMemResourceEx failed"));
    // A file that cannot be opened is skipped without any log line.
    EXPECT_FALSE(log.Has("font.gone.ttf"));

    // A second call does not list the files again, so registration runs at most once.
    fonts.EnsureRegistered();
    EXPECT_EQ(files.listings, 1);
    EXPECT_EQ(platform.added.size(), 4u);
}

TEST(AppFontsTest, MakingAFontRegistersFirstAndAFailedRegistrationIsNotRetried) {
    shell::testing::ProcessLogCapture log;
    FakeFontPlatform platform;
    int listings = 0;
    // The listing throws. The failure is logged, yet registration counts as done and is never
    // retried.
    AppFonts fonts(platform, EmbeddedFontFiles{[&listings]() -> std::vector<std::string_view> {
                                                   ++listings;
                                                   throw std::runtime_error("no module");
                                               },
                                               [](std::string_view) { return std::nullopt; }});
    const FontSpec fontSpec{u"DE Dezir", 16, 400, nullptr};
    const FontHandle handle = fonts.GetFont(fontSpec);
    EXPECT_TRUE(fonts.Registered());
    EXPECT_EQ(listings, 1);
    EXPECT_TRUE(log.Has("AppFonts"));
    EXPECT_EQ(fonts.GetFont(fontSpec), handle);
    // CreateFont skips the cache and always makes a new font, so created reaches 2, but it does
    // not register again.
    fonts.CreateFont(fontSpec);
    EXPECT_EQ(listings, 1);
    EXPECT_EQ(platform.created.size(), 2u);
}

TEST(AppFontsTest, RequestsFromManyThreadsMakeEachFontOnce) {
    FakeFontPlatform platform;
    AppFonts fonts(platform, {});
    const FontSpec specs[] = {{u"DE Dezir", 16, 400, nullptr},
                              {u"DE Dezir", 16, 600, nullptr},
                              {u"VL Mono", 13, 500, nullptr},
                              {u"Segoe UI Emoji", 11, 400, nullptr}};
    std::vector<std::vector<FontHandle>> seen(8);
    std::vector<std::thread> threads;
    // Eight threads each make 200 requests, cycling through the four specs.
    for (std::size_t t = 0; t < seen.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round) {
                seen[t].push_back(fonts.GetFont(specs[round % 4]));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Only four fonts are created, one per spec, however the threads interleave.
    EXPECT_EQ(platform.created.size(), 4u);
    for (const auto& handles : seen) {
        // Every thread asks for the specs in the same round % 4 order, so equal vectors mean every
        // thread got the same handle for each spec.
        EXPECT_EQ(handles, seen[0]);
    }
}

TEST(AppFontsTest, TheProgramEmbedsTheSevenFontFilesInRegistrationOrder) {
    std::vector<std::string_view> fontFiles;
    // Reads the program's real embedded resources, not a fake.
    for (const std::string_view name : EmbeddedFontFiles::Program().Names()) {
        if (AppFonts::IsFontFileName(name)) {
            fontFiles.push_back(name);
        }
    }
    EXPECT_EQ(fontFiles,
              (std::vector<std::string_view>{"font.vl-texte-400.ttf", "font.vl-texte-600.ttf",
                                             "font.vl-titre-600.ttf", "font.vl-mono-400.ttf",
                                             "font.vl-mono-500.ttf", "font.vl-clavier-400.ttf",
                                             "font.vl-symboles-400.ttf"}));
    for (const std::string_view name : fontFiles) {
        const auto bytes = OpenEmbeddedResource(name);
        // TrueType outlines: sfnt version 1.0.
        ASSERT_GE(bytes.size(), 4u) << name;
        EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4)),
                  (std::vector<std::uint8_t>{0, 1, 0, 0}))
            << name;
    }
}

// Keeps only the family names, so chain order can be compared as a list.
std::vector<std::u16string> Families(const std::vector<FontSpec>& chain) {
    std::vector<std::u16string> families;
    for (const FontSpec& fontSpec : chain) {
        families.push_back(fontSpec.Family);
    }
    return families;
}

TEST(AppFontsTest, FallbackChainOfAWindowFont) {
    FakeFontPlatform platform;
    AppFonts appFonts(platform, {});
    WindowFonts owner(appFonts);
    const FontSpec fontSpec{u"DE Dezir", 20, 600, &owner};
    const std::vector<FontSpec> chain = AppFonts::FallbackChain(fontSpec);
    // A window font gets six entries. VL Clavier, VL Symboles and Segoe UI keep the height, weight
    // and owner. Segoe UI Emoji and Segoe UI Symbol drop the owner and use weight 400. The emoji
    // entry's height is 20 × 0.7 = 14.
    ASSERT_EQ(chain.size(), 6u);
    EXPECT_EQ(chain[0], fontSpec);
    EXPECT_EQ(chain[1], (FontSpec{u"VL Clavier", 20, 600, &owner}));
    EXPECT_EQ(chain[2], (FontSpec{u"VL Symboles", 20, 600, &owner}));
    EXPECT_EQ(chain[3], (FontSpec{u"Segoe UI Emoji", 14, 400, nullptr}));
    EXPECT_EQ(chain[4], (FontSpec{u"Segoe UI Symbol", 20, 400, nullptr}));
    EXPECT_EQ(chain[5], (FontSpec{u"Segoe UI", 20, 600, &owner}));
}

TEST(AppFontsTest, FallbackChainLengthsAndRoundedHeights) {
    struct Case {
        std::u16string_view family;
        std::int32_t height;
        std::size_t length;
        std::int32_t emojiHeight;  // with six entries
        std::int32_t symbolHeight;
    };
    // Segoe UI gives a chain of just itself, and VL Symboles gives two entries. Any other family
    // gives six. The emoji height is height × 0.7 in single precision, rounded half to even, with
    // a floor of 1. The symbol height is the height with a floor of 1. For example, 2 × 0.7 = 1.4
    // gives 1, and 0 gives 1 for both.
    const Case cases[] = {
        {u"Segoe UI", 20, 1, 0, 0},
        {u"VL Symboles", 20, 2, 0, 0},
        // Lower-case names are other families (ordinal comparison).
        {u"segoe ui", 20, 6, 14, 20},
        {u"vl symboles", 20, 6, 14, 20},
        {u"VL Mono", 1, 6, 1, 1},
        {u"VL Mono", 2, 6, 1, 2},
        // Single-precision products 3.5, 10.5, 17.5 and 24.5: halves go to even.
        {u"VL Mono", 5, 6, 4, 5},
        {u"VL Mono", 15, 6, 10, 15},
        {u"VL Mono", 25, 6, 18, 25},
        {u"VL Mono", 35, 6, 24, 35},
        {u"VL Mono", 0, 6, 1, 1},
        // 2^31 - 1 becomes 2^31 in single precision: the 0.7 product fits, the 1.0 one saturates.
        {u"VL Mono", kMax, 6, 1503238528, kMax},
    };
    const std::vector<std::u16string> tail = {u"VL Clavier", u"VL Symboles", u"Segoe UI Emoji",
                                              u"Segoe UI Symbol", u"Segoe UI"};
    for (const Case& c : cases) {
        const FontSpec fontSpec{std::u16string(c.family), c.height, 500, nullptr};
        const std::vector<FontSpec> chain = AppFonts::FallbackChain(fontSpec);
        ASSERT_EQ(chain.size(), c.length) << c.height;
        EXPECT_EQ(chain.front(), fontSpec);
        if (c.length == 2) {
            // The one fallback after VL Symboles is Segoe UI with the same height, weight and
            // owner.
            EXPECT_EQ(chain[1], (FontSpec{u"Segoe UI", c.height, 500, nullptr}));
        }
        if (c.length == 6) {
            const std::vector<std::u16string> families = Families(chain);
            EXPECT_EQ(std::vector<std::u16string>(families.begin() + 1, families.end()), tail);
            EXPECT_EQ(chain[3].Height, c.emojiHeight) << c.height;
            EXPECT_EQ(chain[4].Height, c.symbolHeight) << c.height;
            // The emoji and symbol entries always use weight 400, even though 500 was asked for.
            EXPECT_EQ(chain[3].Weight, 400);
            EXPECT_EQ(chain[4].Weight, 400);
        }
    }
}

TEST(FontCoverageTest, SymbolCharacters) {
    struct Case {
        char16_t unit;
        bool symbol;
    };
    // The cases probe both edges: U+2139 is taken while its neighbours U+2138 and U+213A are not,
    // and U+2300 and U+27BF are taken while U+22FF and U+27C0 are not. A lone high surrogate is
    // never a symbol.
    const Case cases[] = {
        {u'\u2139', true},  {u'\u2138', false}, {u'\u213A', false}, {u'\u22FF', false},
        {u'\u2300', true},  {u'\u2605', true},  {u'\u2708', true},  {u'\u27BF', true},
        {u'\u27C0', false}, {u'\u20BF', false}, {u'a', false},      {u'\xD83D', false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppFonts::IsSymbolCharacter(c.unit), c.symbol)
            << std::hex << static_cast<int>(c.unit);
    }
}

TEST(FontCoverageTest, AnswersThatNeedNoFont) {
    struct Case {
        std::u16string_view family;
        std::u16string_view cluster;
        std::optional<bool> answer;
    };
    // The answer is fixed when the family alone decides, and nullopt when a real font must be
    // asked. Segoe UI always answers true. The emoji face rejects letters and symbols followed by
    // U+FE0F, but leaves a lone symbol open. Segoe UI Symbol leaves an all-symbol cluster open and
    // rejects a mixed one. VL Symboles rejects symbol-range clusters and leaves the rest open.
    // Other families, including lowercase "segoe ui", always get nullopt.
    const Case cases[] = {
        {u"Segoe UI", u"a", true},
        {u"Segoe UI", u"\U0001F600", true},
        {u"Segoe UI Emoji", u"a", false},
        {u"Segoe UI Emoji", u"\u2605", std::nullopt},
        {u"Segoe UI Emoji", u"\u2605\uFE0F", false},
        // An emoji outside the symbol range never goes to Windows' emoji face.
        {u"Segoe UI Emoji", u"\U0001F600", false},
        {u"Segoe UI Symbol", u"\u2605\u2708", std::nullopt},
        {u"Segoe UI Symbol", u"\u2605a", false},
        {u"VL Symboles", u"\u2605", false},
        {u"VL Symboles", u"\u2139", false},
        {u"VL Symboles", u"\u20BF", std::nullopt},
        {u"VL Symboles", u"\u2605a", std::nullopt},
        {u"DE Dezir", u"\u2605", std::nullopt},
        {u"VL Clavier", u"a\u0301", std::nullopt},
        {u"segoe ui", u"a", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FixedCoverageAnswer(c.family, c.cluster), c.answer)
            << std::string(c.family.begin(), c.family.end());
    }
}

}  // namespace
}  // namespace varlune::ui
