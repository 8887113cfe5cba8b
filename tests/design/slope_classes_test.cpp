#include "design/slope_classes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ixo::regulation {
namespace {

using Pair = std::pair<std::uint32_t, std::uint32_t>;

// Rows 0 to 11; every third is an element's maximum, weighed.
std::vector<Row> Rows() {
    std::vector<Row> rows(12);
    for (std::size_t i = 0; i < rows.size(); i += 3) {
        rows[i].weight = kMaximumWeight;
    }
    return rows;
}

// A setting's effects on the rows: two slopes in turn, the weighed rows of their own kind (as the
// regulation lists them).
Effects SettingEffects(const std::vector<Row>& rows, bool kinds, bool wide) {
    Effects effects;
    if (wide) {
        effects.ClearWide();
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double slope = i % 2 == 0 ? 0.5 : -1.25;
        effects.emplace_back(i, slope, kinds && rows[i].weight != 1.0 ? 1 : 0);
    }
    return effects;
}

// The classes of each effect, as Step reads them.
std::vector<Pair> PairsOf(const Direction& direction, const Effects& effects) {
    std::vector<Pair> pairs;
    effects.ForEach([&](std::size_t k, std::size_t, double, std::uint32_t slot) {
        if (slot != Effects::kNoSlot) {
            pairs.push_back(direction.pairs[direction.pairOfSlot[slot]]);
        } else {
            pairs.push_back(
                direction.pairs[direction.pairOf8.empty() ? direction.pairOf16[k] : direction.pairOf8[k]]);
        }
    });
    return pairs;
}

// A compact list is classed by slot and a wide one effect by effect: the same classes, in the same order,
// and each effect the same pair (its slope's class, with the heavy class of that slope for a weighed row).
TEST(SlopeClasses, ACompactListClassedBySlotGivesEachEffectThePairsOfAWideOne) {
    const std::vector<Row> rows = Rows();
    const Effects compact = SettingEffects(rows, true, false);
    const Effects wide = SettingEffects(rows, true, true);
    ASSERT_TRUE(compact.Compact());
    ASSERT_FALSE(wide.Compact());

    SlopeClasses slopes;
    Direction bySlot({0});
    ASSERT_TRUE(slopes.Classify(bySlot, compact, rows));
    EXPECT_FALSE(bySlot.pairOfSlot.empty());
    EXPECT_TRUE(bySlot.pairOf8.empty());
    Direction byEffect({0});
    ASSERT_TRUE(slopes.Classify(byEffect, wide, rows));
    EXPECT_TRUE(byEffect.pairOfSlot.empty());
    EXPECT_EQ(byEffect.pairOf8.size(), wide.size());

    // Classes first met: 0.5, 0.5 x 1000 (row 0 is weighed), -1.25, then -1.25 x 1000 at row 3.
    const std::vector<double> classSlopes = {0.5, 0.5 * kMaximumWeight, -1.25, -1.25 * kMaximumWeight};
    EXPECT_EQ(bySlot.classSlopes, classSlopes);
    EXPECT_EQ(byEffect.classSlopes, classSlopes);
    const std::vector<Pair> expected = {{0, 1},        {2, kNoClass}, {0, kNoClass}, {2, 3},
                                        {0, kNoClass}, {2, kNoClass}, {0, 1},        {2, kNoClass},
                                        {0, kNoClass}, {2, 3},        {0, kNoClass}, {2, kNoClass}};
    EXPECT_EQ(PairsOf(bySlot, compact), expected);
    EXPECT_EQ(PairsOf(byEffect, wide), expected);
}

// A slot of weighed and plain rows together (listed without their kinds) has no one pair: the direction
// is classed at every step instead, never with a wrong class. So are rows of two different weights.
TEST(SlopeClasses, ASlotOfWeighedAndPlainRowsOrRowsOfTwoWeightsAreClassedAtEveryStep) {
    std::vector<Row> rows = Rows();
    const Effects mixed = SettingEffects(rows, false, false);
    ASSERT_TRUE(mixed.Compact());
    SlopeClasses slopes;
    Direction direction({0});
    EXPECT_FALSE(slopes.Classify(direction, mixed, rows));
    EXPECT_TRUE(direction.tooManyClasses);
    EXPECT_FALSE(direction.classified);
    EXPECT_FALSE(slopes.Classify(direction, mixed, rows)); // not tried again

    rows[6].weight = 2.0 * kMaximumWeight;
    const Effects twoWeights = SettingEffects(rows, true, true);
    Direction other({0});
    EXPECT_FALSE(slopes.Classify(other, twoWeights, rows));
    EXPECT_TRUE(other.tooManyClasses);
}

// The objective along a direction, worked by hand. Exact: the least of the rest (5) and the class's slacks
// 2 + shift and 3 - shift. Smooth, T = 0.5: -T log(e^(-2 shift) + e^(-4 shift)) for a class of slope 1
// below its low bound's reference and one of slope -2 below its high bound's, each sum 1 (no rest).
TEST(SlopeClasses, TheObjectiveAlongADirectionIsTheExactOrSmoothMinimumOfItsClasses) {
    std::vector<double> scratch;
    std::vector<SlopeClass> exact = {SlopeClass{1.0, 2.0, 3.0, 0.0, 0.0}};
    const ShiftObjective atZero(exact, 0.0, 0.0, 5.0, scratch);
    EXPECT_DOUBLE_EQ(atZero(0.0), 2.0);
    EXPECT_DOUBLE_EQ(atZero(0.5), 2.5);
    EXPECT_DOUBLE_EQ(atZero(1.0), 2.0);
    EXPECT_DOUBLE_EQ(atZero(-4.0), -2.0);
    EXPECT_DOUBLE_EQ(MaximiseConcave(atZero, -4.0, 4.0), 0.5);

    std::vector<SlopeClass> smooth = {SlopeClass{1.0, kInfinity, kInfinity, 1.0, 0.0},
                                      SlopeClass{-2.0, kInfinity, kInfinity, 0.0, 1.0}};
    const ShiftObjective warm(smooth, 0.5, 0.0, 0.0, scratch);
    EXPECT_EQ(smooth[0].lowSum, 0.0); // the sums taken as logarithms
    EXPECT_EQ(smooth[0].highSum, -kInfinity);
    for (const double shift : {-1.0, 0.0, 0.25, 1.0, 3.0}) {
        EXPECT_NEAR(warm(shift), -0.5 * std::log(std::exp(-2.0 * shift) + std::exp(-4.0 * shift)), 1e-12)
            << "shift " << shift;
    }
    EXPECT_NEAR(warm(0.0), -0.5 * std::log(2.0), 1e-15);

    // Nothing left to sum: no shift can be judged.
    std::vector<SlopeClass> none = {SlopeClass{1.0, kInfinity, kInfinity, 0.0, 0.0}};
    const ShiftObjective empty(none, 0.5, 0.0, 0.0, scratch);
    EXPECT_EQ(empty(1.0), kInfinity);
}

} // namespace
} // namespace ixo::regulation
