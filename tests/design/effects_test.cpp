#include "design/effects.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ixo::regulation {
namespace {

using Listed = std::vector<std::pair<std::size_t, double>>;

Listed ByIndex(const Effects& effects) {
    Listed listed;
    for (std::size_t k = 0; k < effects.size(); ++k) {
        const Effect effect = effects[k];
        const double slope = effect.second; // by value: the slope is not aligned
        listed.emplace_back(effect.first, slope);
    }
    return listed;
}

Listed ByWalk(const Effects& effects) {
    Listed listed;
    effects.ForEach([&](std::size_t k, std::size_t row, double slope) {
        EXPECT_EQ(k, listed.size());
        listed.emplace_back(row, slope);
    });
    return listed;
}

// Whatever form a list takes, it reads back exactly what was put in, in order, by index and by walk: a
// setting's few slopes (compact, in rows or in steps), a ninth slope (the list widens and keeps what it
// had), a row past 24 bits (the list widens), a row before the last (steps widen), a list cleared
// and filled again (compact again, in the form it had).
TEST(Effects, ReadBackExactlyWhatWasPutInWhateverTheirForm) {
    for (const bool inSteps : {false, true}) {
        SCOPED_TRACE(inSteps ? "steps" : "rows");
        const auto make = [inSteps](std::initializer_list<Effect> effects = {}) {
            Effects list;
            if (inSteps) {
                list.ClearInSteps();
            }
            for (const Effect& effect : effects) {
                list.emplace_back(effect.first, effect.second);
            }
            return list;
        };
        Effects few = make();
        Listed expected;
        for (std::size_t row = 0; row < 300; ++row) {
            const double slope = row % 3 == 0 ? 1.0 : (row % 3 == 1 ? -0.0625 : 0.1 + 0.2);
            if (inSteps) {
                few.EmplaceBackInSteps(row * 7, slope, 0);
            } else {
                few.emplace_back(row * 7, slope);
            }
            expected.emplace_back(row * 7, slope);
        }
        EXPECT_TRUE(few.Compact());
        EXPECT_EQ(few.InSteps(), inSteps);
        EXPECT_EQ(ByIndex(few), expected);
        EXPECT_EQ(ByWalk(few), expected);

        Effects many = make();
        Listed manyExpected;
        for (std::size_t row = 0; row < 9; ++row) {
            EXPECT_TRUE(many.Compact());
            many.emplace_back(row, 1.0 + static_cast<double>(row) / 3.0);
            manyExpected.emplace_back(row, 1.0 + static_cast<double>(row) / 3.0);
        }
        EXPECT_FALSE(many.Compact()); // nine slopes
        many.emplace_back(20, 1.0);
        manyExpected.emplace_back(20, 1.0);
        EXPECT_EQ(ByIndex(many), manyExpected);
        EXPECT_EQ(ByWalk(many), manyExpected);

        // Steps of 0 (a row twice), 30 and 31 (the longest in the byte, the shortest after it) and
        // longer, across several marks and walked blocks; then a row past 24 bits.
        Effects far = make();
        Listed farExpected;
        std::size_t row = 0;
        for (std::size_t k = 0; k < 200; ++k) {
            const std::size_t steps[] = {0, 1, 30, 31, 158, 159, 16414, 16415, std::size_t{1} << 16};
            row += steps[k % 9];
            const double slope = k % 5 == 0 ? 2.0 : -2.0;
            far.emplace_back(row, slope);
            farExpected.emplace_back(row, slope);
        }
        EXPECT_TRUE(far.Compact());
        EXPECT_EQ(ByIndex(far), farExpected);
        EXPECT_EQ(ByWalk(far), farExpected);
        far.emplace_back(std::size_t{1} << 24, 2.0);
        farExpected.emplace_back(std::size_t{1} << 24, 2.0);
        EXPECT_FALSE(far.Compact()); // past 24 bits
        EXPECT_EQ(ByIndex(far), farExpected);
        EXPECT_EQ(ByWalk(far), farExpected);

        Effects back = make({{1, 2.0}, {9, 2.0}});
        EXPECT_TRUE(back.Compact());
        back.emplace_back(4, 2.0);
        EXPECT_EQ(back.Compact(), !inSteps); // out of row order: no step
        EXPECT_EQ(ByIndex(back), (Listed{{1, 2.0}, {9, 2.0}, {4, 2.0}}));
        EXPECT_EQ(ByWalk(back), (Listed{{1, 2.0}, {9, 2.0}, {4, 2.0}}));

        many.clear();
        EXPECT_TRUE(many.empty());
        many.emplace_back(5, 0.5);
        EXPECT_TRUE(many.Compact());
        EXPECT_EQ(many.InSteps(), inSteps);
        EXPECT_EQ(ByWalk(many), (Listed{{5, 0.5}}));
    }

    Effects wide;
    wide.ClearWide();
    wide.emplace_back(3, 1.0);
    EXPECT_FALSE(wide.Compact());
    EXPECT_EQ(ByIndex(wide), (Listed{{3, 1.0}}));
}

// Effects of one slope and different kinds have different slots, numbered in the order first met; a
// wide list has none. The slopes read back are the same.
TEST(Effects, KindsOfOneSlopeTakeSlotsOfTheirOwn) {
    using Slotted = std::vector<std::pair<std::size_t, std::uint32_t>>;
    for (const bool inSteps : {false, true}) {
        Effects effects;
        if (inSteps) {
            effects.ClearInSteps();
        }
        const std::uint8_t kinds[] = {1, 0, 1, 0, 0, 1};
        for (std::size_t row = 0; row < 6; ++row) {
            effects.EmplaceBackInSteps(row * 3, row == 4 ? -2.0 : 2.0, kinds[row]);
        }
        Slotted slots;
        effects.ForEach([&](std::size_t, std::size_t row, double slope, std::uint32_t slot) {
            EXPECT_EQ(slope, row == 12 ? -2.0 : 2.0);
            slots.emplace_back(row, slot);
        });
        EXPECT_EQ(slots, (Slotted{{0, 0}, {3, 1}, {6, 0}, {9, 1}, {12, 2}, {15, 0}}));
    }
    Effects wide;
    wide.ClearWide();
    wide.emplace_back(4, 2.0, 1);
    wide.ForEach(
        [](std::size_t, std::size_t, double, std::uint32_t slot) { EXPECT_EQ(slot, Effects::kNoSlot); });
}

// A step takes one byte up to 30 rows, then 7 bits more a byte.
TEST(Effects, AStepTakesAByteAndSevenBitsMoreForEachByteAfterIt) {
    EXPECT_EQ(Effects::StepBytes(0), 1u);
    EXPECT_EQ(Effects::StepBytes(30), 1u);
    EXPECT_EQ(Effects::StepBytes(31), 2u);
    EXPECT_EQ(Effects::StepBytes(31 + 127), 2u);
    EXPECT_EQ(Effects::StepBytes(31 + 128), 3u);
    EXPECT_EQ(Effects::StepBytes(31 + 16383), 3u);
    EXPECT_EQ(Effects::StepBytes(31 + 16384), 4u);
    EXPECT_EQ(Effects::StepBytes((std::size_t{1} << 24) - 1), 5u);
}

// A walk whose function says false stops there; a row is found among the effects (by binary search; in
// steps among the marks, then a walk), the first and last included, across marks and long steps.
TEST(Effects, AWalkStopsWhenToldAndRowsAreFoundByBinarySearch) {
    enum class Form { Rows, Steps, Wide };
    for (const Form form : {Form::Rows, Form::Steps, Form::Wide}) {
        for (const std::size_t spacing : {std::size_t{2}, std::size_t{40}}) {
            Effects effects;
            if (form == Form::Wide) {
                effects.ClearWide();
            } else if (form == Form::Steps) {
                effects.ClearInSteps();
            }
            for (std::size_t row = 0; row < 300; ++row) {
                effects.emplace_back(row * spacing + 1, 1.5);
            }
            EXPECT_EQ(effects.Compact(), form != Form::Wide);
            std::size_t seen = 0;
            effects.ForEach([&](std::size_t k, std::size_t, double) {
                ++seen;
                return k < 9;
            });
            EXPECT_EQ(seen, 10u);
            for (std::size_t row = 0; row < 300 * spacing + 5; ++row) {
                ASSERT_EQ(effects.HasRow(row),
                          row % spacing == 1 % spacing && row > 0 && row <= 299 * spacing + 1)
                    << "row " << row << " form " << static_cast<int>(form) << " spacing " << spacing;
            }
        }
        Effects none;
        if (form == Form::Steps) {
            none.ClearInSteps();
        }
        EXPECT_FALSE(none.HasRow(0));
    }
}

} // namespace
} // namespace ixo::regulation
