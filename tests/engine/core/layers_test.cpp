// Physics layer names: "Default" first, new names added on first use, masks, and the 32-layer limit.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/layers.h"

namespace sprout {
namespace {

// The order of the calls sets the numbers here: find only looks a name up, while indexOf gives an
// unknown name the next free index.
TEST(Layers, DefaultIsLayerZeroAndNewNamesAreAddedInOrder) {
    LayerTable layers;
    EXPECT_EQ(layers.find("Default"), 0);
    EXPECT_EQ(layers.nameOf(0), "Default");
    EXPECT_EQ(layers.find("Toys"), -1) << "find does not add";
    EXPECT_EQ(layers.indexOf("Toys"), 1);
    EXPECT_EQ(layers.indexOf("Walls"), 2);
    EXPECT_EQ(layers.indexOf("Toys"), 1) << "a known name keeps its index";
    EXPECT_EQ(layers.find("Walls"), 2);
    EXPECT_EQ(layers.nameOf(2), "Walls");
    EXPECT_EQ(layers.nameOf(3), "");
    EXPECT_EQ(layers.nameOf(-1), "");
    EXPECT_EQ(layers.find("toys"), -1) << "names are exact";
}

TEST(Layers, MasksHaveTheBitsOfTheirLayers) {
    LayerTable layers;
    layers.indexOf("Toys");
    EXPECT_EQ(layers.mask({"Default"}), 1U);
    EXPECT_EQ(layers.mask({"Toys", "Default"}), 0b11U);
    // Walls is the second added name, so it takes index 2 and its mask is 1 << 2 = 4.
    EXPECT_EQ(layers.mask({"Walls"}), 0b100U) << "an unknown name is added";
    EXPECT_EQ(layers.find("Walls"), 2);
    EXPECT_EQ(layers.mask({}), 0U);
    EXPECT_EQ(kAllLayers & layers.mask({"Toys"}), layers.mask({"Toys"}));
}

TEST(Layers, AllThirtyTwoLayersCanBeUsedAndNoMore) {
    LayerTable layers;
    // Default already holds index 0, so these 31 names fill the table with indices 1 to 31.
    for (int i = 1; i < 32; ++i) EXPECT_EQ(layers.indexOf("Layer " + std::to_string(i)), i);
    EXPECT_EQ(layers.mask({"Layer 31"}), 1U << 31U);
    EXPECT_EQ(layers.indexOf("One too many"), -1);
    EXPECT_EQ(layers.find("One too many"), -1);
    // The full table has no index for the first name, so only Layer 1 counts: 1 << 1 = 2.
    EXPECT_EQ(layers.mask({"One too many", "Layer 1"}), 0b10U) << "a name that does not fit adds no bit";
}

}  // namespace
}  // namespace sprout
