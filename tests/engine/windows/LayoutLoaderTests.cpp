/*
 * Checks LayoutLoader::Load against embedded resources: an unknown name must throw
 * ResourceNotFoundError carrying that name, and the embedded layout must hold key 0x10 and three
 * dead-key layers.
 */
#include "engine/windows/LayoutLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace varlune {
namespace {

TEST(LayoutLoaderTest, MissingResourceNamesItBetweenTheApostrophes) {
    try {
        LayoutLoader::Load("absent.json");
        FAIL() << "no error";
    } catch (const ResourceNotFoundError& e) {
        EXPECT_EQ(e.Name(), "absent.json");
        // The whole message is compared exactly, so any rewording of it fails here.
        EXPECT_STREQ(e.what(), "Ressource 'absent.json' introuvable dans l'assemblage.");
    }
}

TEST(LayoutLoaderTest, LoadsTheEmbeddedLayout) {
    const Layout layout = LayoutLoader::Load("layout.json");
    EXPECT_NE(layout.FindKey(0x10), nullptr);  // the key left of Tab's row start
    for (const char16_t* layer : {u"dk_greek", u"dk_cyrillic", u"dk_scientific"}) {
        EXPECT_NE(layout.FindDeadKey(layer), nullptr);
    }
}

}  // namespace
}  // namespace varlune
