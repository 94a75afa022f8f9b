// The embedded families under real GDI: registration, matching by family and weight, and the
// glyph coverage that the fallback chain relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/Win32.h"
// After <windows.h>.
#include "app/ui/AppFonts.h"
#include "app/ui/FontCoverage.h"
#include "app/ui/GlyphCoverage.h"
#include "app/ui/WindowFonts.h"

namespace varlune::ui {
namespace {

using win32::FromWide;

struct DcDeleter {
    void operator()(HDC dc) const { ::DeleteDC(dc); }
};
using UniqueDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

// Every case registers before it makes any font: a family asked for before registration
// stays substituted for the whole process.
class FontsWin32Test : public ::testing::Test {
  protected:
    // Registration comes first, as the class comment requires. Then a memory DC compatible with
    // the screen is made, which Selected and the coverage checks select fonts into. If the DC
    // cannot be made, the fatal assertion ends SetUp and gtest skips the test body; unique_ptr
    // never calls DcDeleter on a null handle.
    void SetUp() override {
        AppFonts::Process().EnsureRegistered();
        dc.reset(::CreateCompatibleDC(nullptr));
        ASSERT_NE(dc, nullptr);
    }

    // Asks the process-wide AppFonts for a font by family, weight and pixel height, with height 32
    // unless one is given. The FontSpec fields are filled in the order family, height, weight. The
    // tests never delete the returned handle.
    HFONT Font(std::u16string_view family, int weight, int height = 32) {
        return static_cast<HFONT>(
            AppFonts::Process().GetFont(FontSpec{std::u16string(family), height, weight}));
    }

    // What GDI reports for a selected font: the text face from GetTextFaceW, and the family name,
    // full face name and weight from the outline metrics. A field stays empty, or 0 for the
    // weight, when its call fails.
    struct Face {
        std::u16string textFace;
        std::u16string family;
        std::u16string fullName;
        int weight = 0;
    };

    // Selects the font into the fixture DC, reads the names and weight of the face GDI actually
    // matched, then puts the previous font back. Every later call therefore starts from the same
    // DC state.
    Face Selected(HFONT font) {
        Face face;
        const HGDIOBJ previous = ::SelectObject(dc.get(), font);
        wchar_t name[LF_FACESIZE] = {};
        if (::GetTextFaceW(dc.get(), LF_FACESIZE, name) > 0) {
            face.textFace = FromWide(name);
        }
        // The first call, with a null buffer, returns the size needed. A result of 0 means the
        // face has no outline metrics, so family, fullName and weight keep their empty defaults.
        const UINT size = ::GetOutlineTextMetricsW(dc.get(), 0, nullptr);
        if (size > 0) {
            std::vector<BYTE> buffer(size);
            auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
            if (::GetOutlineTextMetricsW(dc.get(), size, metrics) != 0) {
                // The otmp* members hold byte offsets from the start of the structure rather than
                // pointers. Each offset is added to the buffer base before the wide string is
                // read.
                auto text = [&](PSTR offset) {
                    return FromWide(reinterpret_cast<const wchar_t*>(
                        buffer.data() + reinterpret_cast<std::uintptr_t>(offset)));
                };
                face.family = text(metrics->otmpFamilyName);
                // The face name is the full name (name ID 4); otmpFullName is the unique one.
                face.fullName = text(metrics->otmpFaceName);
                // tmWeight is the weight of the face GDI picked, which can differ from the one
                // requested; TheFaceOfEachEmbeddedWeightIsChosen relies on this.
                face.weight = metrics->otmTextMetrics.tmWeight;
            }
        }
        ::SelectObject(dc.get(), previous);
        return face;
    }

    UniqueDc dc;
};

std::string Narrow(std::u16string_view text) {
    std::string out;
    for (const char16_t unit : text) {
        out += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return out;
}

// Expects exactly seven from FontsAdded, so adding or removing an embedded file means changing
// this number.
TEST_F(FontsWin32Test, AllSevenFilesRegister) {
    EXPECT_TRUE(AppFonts::Process().Registered());
    EXPECT_EQ(AppFonts::Process().FontsAdded(), 7u);
}

// Every family must come back under its own name at 400, 500 and 600, even at weights it has no
// file for (see the enumeration test). Checking both the text face and the family name shows GDI
// matched inside the family instead of substituting another.
TEST_F(FontsWin32Test, EachFamilyResolvesByItsNameAtEveryWeight) {
    const std::u16string_view families[] = {kTextFamily, kTitleFamily, kMonoFamily, kKeyboardFamily,
                                            kSymbolFamily};
    for (const std::u16string_view family : families) {
        for (const int weight : {400, 500, 600}) {
            const HFONT font = Font(family, weight);
            ASSERT_NE(font, nullptr);
            const Face face = Selected(font);
            EXPECT_EQ(face.textFace, family) << Narrow(family) << " " << weight;
            EXPECT_EQ(face.family, family) << Narrow(family) << " " << weight;
        }
    }
}

// Wine matches the faces of a family by their bold and italic bits alone (bold above 550),
// so its first regular face, the 400 one, also serves 500; Windows goes by the weight class.
bool UnderWine() {
    // Looks for an export that only Wine's ntdll provides. On Windows GetProcAddress returns null,
    // so the result is false.
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TEST_F(FontsWin32Test, TheFaceOfEachEmbeddedWeightIsChosen) {
    // Read once for the whole table, because it changes both the expected name and the expected
    // weight of the mono 500 case.
    const bool wine = UnderWine();
    struct Case {
        std::u16string_view family;
        int weight;
        std::u16string_view fullName;
    };
    const Case cases[] = {
        {kTextFamily, 400, u"DE Dezir"},
        {kTextFamily, 600, u"DE Dezir SemiBold"},
        {kTitleFamily, 600, u"VL Titre SemiBold"},
        {kMonoFamily, 400, u"VL Mono"},
        {kMonoFamily, 500, wine ? u"VL Mono" : u"VL Mono Medium"},
        {kKeyboardFamily, 400, u"VL Clavier"},
        {kSymbolFamily, 400, u"VL Symboles"},
    };
    // Each case selects a fresh request and compares the matched full name.
    for (const Case& c : cases) {
        const Face face = Selected(Font(c.family, c.weight));
        EXPECT_EQ(face.fullName, c.fullName) << Narrow(c.family) << " " << c.weight;
        // The expected weight is the requested one, except for 500 under Wine, where the 400 face
        // answers.
        EXPECT_EQ(face.weight, wine && c.weight == 500 ? 400 : c.weight)
            << Narrow(c.family) << " " << c.weight;
    }
}

// Callback for EnumFontFamiliesExW. The LPARAM carries the std::set, so several entries with the
// same weight, such as one per charset, collapse into one. Returning non-zero keeps the
// enumeration going.
int CALLBACK CollectWeight(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
    reinterpret_cast<std::set<LONG>*>(data)->insert(font->lfWeight);
    return 1;
}

// The expected sets are exactly the weights embedded for each family, so for example a 500 entry
// listed for the text family fails the test.
TEST_F(FontsWin32Test, EnumerationListsEachFamilyWithItsWeights) {
    struct Case {
        std::u16string_view family;
        std::set<LONG> weights;
    };
    const Case cases[] = {
        {kTextFamily, {400, 600}}, {kTitleFamily, {600}},  {kMonoFamily, {400, 500}},
        {kKeyboardFamily, {400}},  {kSymbolFamily, {400}},
    };
    for (const Case& c : cases) {
        LOGFONTW query = {};
        // DEFAULT_CHARSET together with a face name enumerates that one family across all its
        // charsets.
        query.lfCharSet = DEFAULT_CHARSET;
        win32::CopyToFixed(query.lfFaceName, c.family);
        std::set<LONG> weights;
        ::EnumFontFamiliesExW(dc.get(), &query, CollectWeight, reinterpret_cast<LPARAM>(&weights),
                              0);
        EXPECT_EQ(weights, c.weights) << Narrow(c.family);
    }
}

// Pins what GlyphCoverage reports for each face at weight 400. A false entry is a cluster the
// fallback chain has to take from a later face. Multi-character clusters, such as a letter with a
// combining mark or a run of punctuation, are asked as one string.
TEST_F(FontsWin32Test, GlyphCoverageOfTheEmbeddedFaces) {
    struct Case {
        std::u16string_view family;
        std::u16string_view cluster;
        bool covered;
    };
    const Case cases[] = {
        {kTextFamily, u"a", true},
        {kTextFamily, u"a\u0301", true},
        {kTextFamily, u"\u00AB\u202F\u00BB\u2014\u2026\u20BF", true},
        {kTextFamily, u"\u2605", false},
        {kTextFamily, u"\u0250", false},
        {kMonoFamily, u"\u21E7", true},
        // French spacing in every text face, whatever its source lacked.
        {kMonoFamily, u"\u00A0\u202F", true},
        {kTitleFamily, u"\u00A0\u202F", true},
        {kTextFamily, u"\u00A0\u202F", true},
        // What the layout types beyond running text: punctuation, brackets, letter-like forms.
        {kKeyboardFamily, u"\u2030\u203D\u27E8\u2102\u2154", true},
        {kTitleFamily, u"\u2605", false},
        {kKeyboardFamily, u"a\u031A", true},
        {kKeyboardFamily, u"\u25CC\u0311", true},
        {kKeyboardFamily, u"\u2605", false},
        {kKeyboardFamily, u"\u2708", false},
        {kSymbolFamily, u"\u2605", true},
        {kSymbolFamily, u"\u0250", false},
        {kSymbolFamily, u"\U0001F600", false},
    };
    // Every case uses the fixture's DC and a 400-weight font at the default height.
    for (const Case& c : cases) {
        EXPECT_EQ(GlyphCoverage(dc.get(), Font(c.family, 400), c.cluster), c.covered)
            << Narrow(c.family) << " " << Narrow(c.cluster);
    }
}

// Each code unit is checked alone, at both 400 and 600. A file for either weight that lacks one
// character therefore fails with that character's hex value in the message.
TEST_F(FontsWin32Test, KeyboardAndSymbolFacesCoverTheirWholeLists) {
    // IPA, the combining accents, Greek, Cyrillic, operators, the dotted circle and the note.
    std::u16string keyboard = u"\u0250\u0253\u0254\u0257\u025B\u0272\u0279\u0281";
    // Two contiguous ranges are added by loop: 13 marks from 0x300 to 0x30C, and 7 from 0x323 to
    // 0x329, bounds included.
    for (char16_t mark = 0x300; mark <= 0x30C; ++mark) {
        keyboard += mark;
    }
    keyboard += u"\u030F\u0311\u031A\u031B";
    for (char16_t mark = 0x323; mark <= 0x329; ++mark) {
        keyboard += mark;
    }
    keyboard += u"\u032C\u032E\u032F\u0330\u0331";
    keyboard += u"\u03B1\u03B2\u03C0\u03C9\u0436\u0449\u044F\u0493\u04AF\u04E9";
    keyboard += u"\u221A\u221E\u222B\u2260\u2264\u2265\u25CC\u266A";
    const std::u16string symbols =
        u"\u03A9\u03B1\u03B2\u03B3\u03B4\u03C0\u03C3\u03C9\u20BF\u2211\u221A\u221E\u222B\u2260"
        u"\u2264\u2265\u2605\u2708";
    struct Case {
        std::u16string_view family;
        // A reference to the strings above, which outlive the cases array in this scope.
        const std::u16string& list;
    };
    const Case cases[] = {{kKeyboardFamily, keyboard}, {kSymbolFamily, symbols}};
    for (const Case& c : cases) {
        for (const int weight : {400, 600}) {
            const HFONT font = Font(c.family, weight);
            // Iterating by char16_t works here because every entry in both lists is a single BMP
            // unit.
            for (const char16_t unit : c.list) {
                EXPECT_EQ(GlyphCoverage(dc.get(), font, std::u16string(1, unit)), true)
                    << Narrow(c.family) << " " << weight << " U+" << std::hex
                    << static_cast<int>(unit);
            }
        }
    }
}

// The first entry of the chain that takes the cluster, as text drawing chooses it.
std::u16string Chosen(HDC dc, const FontSpec& fontSpec, std::u16string_view cluster) {
    // Walks the chain in order. A fixed answer for the entry's family comes first; without one,
    // the glyph check runs on the entry's own font. The first entry answering true, or giving no
    // answer at all (through value_or(true)), is taken.
    const std::vector<FontSpec> chain = AppFonts::FallbackChain(fontSpec);
    for (const FontSpec& entry : chain) {
        std::optional<bool> answer = FixedCoverageAnswer(entry.Family, cluster);
        if (!answer) {
            answer = GlyphCoverage(dc, static_cast<HFONT>(entry.Handle()), cluster);
        }
        if (answer.value_or(true)) {
            return entry.Family;
        }
    }
    // No entry took the cluster, so the last entry of the chain is returned; chain.back() needs
    // the chain to be non-empty.
    return chain.back().Family;
}

TEST_F(FontsWin32Test, TheChainOfAWindowFontTakesTheFirstFaceWithTheGlyphs) {
    WindowFonts fonts;
    const ScaledFonts scaled = fonts.AtScale(1.0f);
    struct Case {
        std::u16string_view family;
        std::u16string_view cluster;
        std::u16string_view chosen;
    };
    // The cases pin the order of the chain. The requested face wins when it has the glyphs. IPA
    // letters, combining marks and the note go to the keyboard face. A symbol request for the star
    // skips the symbol face and ends at kSegoeUi.
    const Case cases[] = {
        {kTextFamily, u"Bonjour", kTextFamily},
        {kTextFamily, u"e\u0301", kTextFamily},
        {kTextFamily, u"\u0254", kKeyboardFamily},
        {kTextFamily, u"\u0254\u0303", kKeyboardFamily},
        {kTextFamily, u"\u25CC\u0301", kKeyboardFamily},
        {kTitleFamily, u"e\u0301", kKeyboardFamily},
        {kMonoFamily, u"\u266A", kKeyboardFamily},
        {kTitleFamily, u"\u20BF", kTitleFamily},
        {kSymbolFamily, u"\u20BF", kSymbolFamily},
        // The symbol face has the star, but never takes a symbol.
        {kSymbolFamily, u"\u2605", kSegoeUi},
    };
    for (const Case& c : cases) {
        // Each chain is built at 16 pixels and weight 400 from the family under test, using the
        // fonts scaled at 1.0.
        const FontSpec fontSpec = FontSpec::Create(std::u16string(c.family), 16, 400, scaled);
        EXPECT_EQ(Chosen(dc.get(), fontSpec, c.cluster), c.chosen)
            << Narrow(c.family) << " " << Narrow(c.cluster);
    }
    // A star in running text skips both embedded fallbacks, whatever Windows then offers.
    const std::u16string star =
        Chosen(dc.get(), FontSpec::Create(u"DE Dezir", 16, 400, scaled), u"\u2605");
    // Any of the three system families is accepted, since which one is chosen depends on what the
    // host has installed.
    EXPECT_TRUE(star == kSegoeUiEmoji || star == kSegoeUiSymbol || star == kSegoeUi)
        << Narrow(star);
}

// The ink of a text drawn with TextOutW in black on white: its first and last rows and the
// number of dark pixels.
struct Ink {
    // These stay at -1 until a dark pixel is found, so a blank drawing leaves firstRow and lastRow
    // at -1 and pixels at 0.
    int firstRow = -1;
    int lastRow = -1;
    int pixels = 0;
};

// Draws the text at (16, 16) into a fresh 320 by 128, 32-bit DIB section selected into the
// caller's DC, then scans every pixel. Font and bitmap are deselected and the bitmap is deleted,
// so the DC ends as it started.
Ink Draw(HDC dc, HFONT font, std::u16string_view text) {
    constexpr int kWidth = 320;
    constexpr int kHeight = 128;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kWidth;
    // A negative height makes the DIB top-down, so buffer row 0 is the top of the image and y
    // grows downward, as it does when drawing.
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    Ink ink;
    if (bitmap == nullptr) {
        // Without a bitmap nothing is scanned and the empty Ink is returned; the ASSERT on
        // firstRow or on pixels in the caller then fails.
        return ink;
    }
    const HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    const RECT all = {0, 0, kWidth, kHeight};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    const HGDIOBJ oldFont = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::TextOutW(dc, 16, 16, reinterpret_cast<LPCWSTR>(text.data()), static_cast<int>(text.size()));
    ::GdiFlush();
    // GdiFlush has already made GDI finish the text, so the DIB's memory can be read directly.
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Black text on white: the low byte of each 32-bit pixel is its blue channel, and a
            // value below 128 counts as ink. Anti-aliased edge pixels darker than half grey are
            // counted too.
            if ((pixels[y * kWidth + x] & 0xFF) < 128) {
                ink.firstRow = ink.firstRow < 0 ? y : ink.firstRow;
                ink.lastRow = y;
                ++ink.pixels;
            }
        }
    }
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(bitmap);
    return ink;
}

// At 64 pixels the sign must reach more than 3 rows above and below the letter B in the same face,
// and carry more ink than it. The 3-row margin absorbs rounding in the rasterizer.
TEST_F(FontsWin32Test, TheBitcoinSignIsTheLetterBWithBarsAboveAndBelow) {
    const HFONT font = Font(kSymbolFamily, 400, 64);
    const Ink letter = Draw(dc.get(), font, u"B");
    const Ink sign = Draw(dc.get(), font, u"\u20BF");
    ASSERT_GE(letter.firstRow, 0);
    EXPECT_LT(sign.firstRow, letter.firstRow - 3);
    EXPECT_GT(sign.lastRow, letter.lastRow + 3);
    EXPECT_GT(sign.pixels, letter.pixels);
}

TEST_F(FontsWin32Test, TheSemiboldFaceDrawsHeavierThanTheRegularOne) {
    const Ink regular = Draw(dc.get(), Font(kTextFamily, 400, 40), u"Bonjour");
    const Ink semibold = Draw(dc.get(), Font(kTextFamily, 600, 40), u"Bonjour");
    ASSERT_GT(regular.pixels, 0);
    // Semibold needs more than 10% more dark pixels. For example, 1000 regular pixels require more
    // than 1100; multiplying before dividing keeps the integer threshold exact.
    EXPECT_GT(semibold.pixels, regular.pixels * 11 / 10);
}

}  // namespace
}  // namespace varlune::ui
