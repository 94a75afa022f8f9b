/*
 * Checks name lookup of embedded resources: layout.json opens as more than 1000 bytes starting
 * with { and is listed by name. An unknown name yields an empty FindEmbeddedResource result and
 * makes OpenEmbeddedResource throw ResourceNotFoundError.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/EmbeddedResources.h"

namespace varlune {
namespace {

TEST(EmbeddedResources, OpensTheLayoutByName) {
    const auto bytes = OpenEmbeddedResource("layout.json");
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes.front(), '{');
    const auto names = EmbeddedResourceNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "layout.json"), names.end());
}

TEST(EmbeddedResources, MissingNameIsAnErrorNotAnEmptyStream) {
    EXPECT_FALSE(FindEmbeddedResource("nope.json").has_value());
    try {
        OpenEmbeddedResource("nope.json");
        // Reached only if the open returns instead of throwing.
        ADD_FAILURE();
    } catch (const ResourceNotFoundError& e) {
        EXPECT_EQ(e.Name(), "nope.json");
    }
}

}  // namespace
}  // namespace varlune
