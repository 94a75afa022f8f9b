/*
 * Checks the outbound link helpers of the shell store. LinkLauncher::OpenWith must pass a link to
 * the injected shell-open function only when allowed, and log a refusal otherwise. FeedbackLink
 * must build the contact address with percent-encoded query values and name Windows 11 from build
 * 22000, and the product addresses must use https. RecordingOpener captures each open call into a
 * vector the test owns. ProcessLogCapture installs the process store so that the refusal entry can
 * be read back from the log file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/store/FeedbackLink.h"
#include "app/shell/store/LinkLauncher.h"
#include "app/shell/store/ProductAddresses.h"
#include "engine/core/Utf.h"
#include "tests/app/shell/store/ProcessLogCapture.h"

namespace varlune::shell {
namespace {

struct OpenCall {
    bool ownerNull, parametersNull, directoryNull;
    std::u16string verb, file;
    int show;
};

// The returned lambda holds calls by reference, so the vector must outlive every use of the
// opener. Each call keeps only whether owner, parameters and directory were null, plus the verb,
// file and show value.
ShellExecuteFn RecordingOpener(std::vector<OpenCall>& calls) {
    return [&calls](void* owner, const char16_t* verb, const char16_t* file,
                    const char16_t* parameters, const char16_t* directory, int show) -> void* {
        calls.push_back(
            {owner == nullptr, parameters == nullptr, directory == nullptr, verb, file, show});
        return nullptr;  // a shell failure is not looked at
    };
}

TEST(LinkLauncherTest, OpensWhenAllowedAndLogsTheRefusalOtherwise) {
    // Each pass gets its own log capture and call list, so the refused run cannot see entries or
    // calls left by the allowed run.
    for (const bool allowed : {true, false}) {
        testing::ProcessLogCapture log;
        std::vector<OpenCall> calls;
        EXPECT_EQ(LinkLauncher::OpenWith(u"https://varlune.example/a?b=1", RecordingOpener(calls),
                                         allowed),
                  allowed);
        if (allowed) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_TRUE(calls[0].ownerNull && calls[0].parametersNull && calls[0].directoryNull);
            EXPECT_EQ(calls[0].verb, u"open");
            EXPECT_EQ(calls[0].file, u"https://varlune.example/a?b=1");
            EXPECT_EQ(calls[0].show, 1);
            EXPECT_FALSE(log.Has("OutboundLinkBlocked"));
        } else {
            EXPECT_TRUE(calls.empty());
            // The refusal entry names OutboundLinksEnabled, the same value name PolicyManager
            // reads into OutboundLinks.
            EXPECT_TRUE(log.Has("OutboundLinkBlocked: OutboundLinksEnabled: link not opened"));
        }
    }
}

TEST(FeedbackLinkTest, BuildsTheContactAddressWithEncodedValues) {
    const std::u16string site(kProductSiteAddress);
    struct Case {
        std::u16string_view path, version, windows, source;
        std::u16string expected;
    };
    // An existing query in the path gets "&" before v, while a bare path gets "?". Spaces become
    // %20 and parentheses become %28 and %29. The third case keeps ~ _ . - as they are, writes é
    // as its UTF-8 bytes %C3%A9, and escapes & = / + every time.
    const Case cases[] = {
        {u"/contact?source=bug", u"1.3.0", u"Windows 11 (22631)", u"app",
         site + u"/contact?source=bug&v=1.3.0&os=Windows%2011%20%2822631%29&src=app"},
        {u"/contact", u"1.3.0", u"Windows 10 (19045)", u"tray-menu",
         site + u"/contact?v=1.3.0&os=Windows%2010%20%2819045%29&src=tray-menu"},
        {u"/p", u"a~b_c.d-e", u"\u00E9&=/+", u"s t",
         site + u"/p?v=a~b_c.d-e&os=%C3%A9%26%3D%2F%2B&src=s%20t"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FeedbackLink::Build(c.path, c.version, c.windows, c.source), c.expected);
    }
}

// The boundary sits exactly at build 22000, with 21999 still reading as Windows 10, and the build
// number is always kept in parentheses.
TEST(FeedbackLinkTest, WindowsElevenFromBuild22000) {
    EXPECT_EQ(FeedbackLink::DescribeWindows(21999), u"Windows 10 (21999)");
    EXPECT_EQ(FeedbackLink::DescribeWindows(22000), u"Windows 11 (22000)");
    EXPECT_EQ(FeedbackLink::DescribeWindows(22631), u"Windows 11 (22631)");
}

TEST(ProductAddressesTest, SecureSchemeAndHostWithoutTrailingSlash) {
    // The first 8 characters must be the https scheme and no slash may follow it. The site address
    // is therefore scheme and host only, and Build can append a path that starts with "/" without
    // doubling the slash.
    EXPECT_EQ(kProductSiteAddress.substr(0, 8), u"https://");
    EXPECT_EQ(kProductSiteAddress.substr(8).find(u'/'), std::u16string_view::npos);
    EXPECT_EQ(kCommunityChatAddress.substr(0, 8), u"https://");
}

}  // namespace
}  // namespace varlune::shell
