#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>
#include <vector>

// The coefficients of the automatic regulation: which rows a setting (or settings moved together) moves
// and by how much.
namespace ixo::regulation {

// One row a setting moves and by how much, dB per unit. Packed to 12 bytes where it is held as it is;
// its slope is not aligned: read it by value (`const double slope = effect.second`), never bind a
// reference to it (a structured binding does).
#pragma pack(push, 4)
struct Effect {
    std::uint32_t first = 0; // the row
    double second = 0.0;     // dB per unit

    Effect(std::size_t row, double slope) : first(static_cast<std::uint32_t>(row)), second(slope) {}
};
#pragma pack(pop)

// The effects of a setting or a direction in row order, read by index or walked (ForEach) by value. A setting
// moves every row below it in the network by one of very few slopes (one per band group its control
// reaches), and the largest buildings hold tens of millions of effects. While a list has few slopes it
// is compact, in one of two forms:
// - rows: each effect is 4 bytes, its row (24 bits) and which of the list's slopes (8 bits);
// - steps (asked for with ClearInSteps, for the largest lists): each effect is one byte, which of the
//   slopes (3 bits) and the step from the row before (5 bits; the rest of a longer step follows, 7
//   bits a byte: 2 bytes more up to 16,414 rows). The rows below a setting come chain after chain with
//   the bands in turn, so the steps are short; a walk costs a few instructions more an effect.
// Otherwise (more slopes, a row past 24 bits or, in steps, out of order) each effect is 12 bytes (Effect
// as it is). The values read back are those put in, exactly.
class Effects {
public:
    Effects() = default;
    Effects(std::initializer_list<Effect> effects);

    std::size_t size() const { return m_form == Form::Wide ? m_effects.size() : m_count; }
    bool empty() const { return size() == 0; }
    // By index: in steps, decoded from the nearest mark before k (at most kMarkEvery effects).
    Effect operator[](std::size_t k) const;
    // Calls f(k, row, slope) for each effect k in order, the list's form looked at once rather than at
    // every effect; where f returns bool, false ends the walk. Where f takes a fourth argument, it is
    // the effect's slot: which of a compact list's slopes and kinds (emplace_back), numbered in the
    // order they were first put in; kNoSlot in a wide list.
    template <typename F> void ForEach(F&& f) const {
        if (m_form == Form::Wide) {
            for (std::size_t k = 0; k < m_effects.size(); ++k) {
                // Each field read on its own: a copy of the packed whole would be stored in two pieces
                // and read back in one, which the processor cannot forward.
                if (!Go(f, k, m_effects[k].first, m_effects[k].second, kNoSlot)) {
                    return;
                }
            }
            return;
        }
        // Rows are walked as they are; steps are decoded a block at a time into rows and walked by the
        // same loop (one copy of f's body for both: the ascent's hot loops stay inlined).
        const double* slopes = m_slopes.data();
        const bool inSteps = m_form == Form::Steps;
        std::uint32_t block[kMarkEvery];
        StepReader reader{m_bytes.data(), 0};
        std::size_t k = 0;
        while (k < m_count) {
            const std::uint32_t* packed = m_packed.data() + k;
            std::size_t count = m_count - k;
            if (inSteps) {
                count = std::min(count, kMarkEvery);
                Decode(reader, count, block);
                packed = block;
            }
            for (std::size_t j = 0; j < count; ++j) {
                const std::uint32_t effect = packed[j];
                if (!Go(f, k + j, effect & kRowMask, slopes[effect >> kRowBits], effect >> kRowBits)) {
                    return;
                }
            }
            k += count;
        }
    }
    // Whether one of the effects is of row (they are in row order).
    bool HasRow(std::size_t row) const;

    // kind: the caller's mark of the row (up to 255); effects of one slope and different kinds have
    // different slots (the regulation tells weighed rows apart by their slot). A wide list keeps no kind.
    void emplace_back(std::size_t row, double slope, std::uint8_t kind = 0) {
        if (m_form == Form::Wide) {
            m_effects.emplace_back(row, slope);
            return;
        }
        // Mostly the slope of the effect before: the rows of one band in turn.
        if (m_form == Form::Rows && row <= kRowMask && m_count != 0 && m_kinds[m_lastSlot] == kind &&
            SameBits(m_slopes[m_lastSlot], slope)) {
            m_packed.push_back(static_cast<std::uint32_t>(row) |
                               static_cast<std::uint32_t>(m_lastSlot << kRowBits));
            ++m_count;
            return;
        }
        Add(row, slope, kind);
    }
    // As emplace_back, with the common case of a list in steps (the slot of the effect before, a short
    // step on) inlined: for the caller that fills the largest lists (emplace_back keeps only the other
    // forms' fast paths, so that it stays small where it is inlined).
    void EmplaceBackInSteps(std::size_t row, double slope, std::uint8_t kind) {
        if (m_form == Form::Steps && m_count % kMarkEvery != 0 && row >= m_lastRow && row <= kRowMask &&
            row - m_lastRow < kLongStep && m_kinds[m_lastSlot] == kind &&
            SameBits(m_slopes[m_lastSlot], slope)) {
            m_bytes.push_back(static_cast<std::uint8_t>((m_lastSlot << kStepBits) | (row - m_lastRow)));
            m_lastRow = static_cast<std::uint32_t>(row);
            ++m_count;
            return;
        }
        Add(row, slope, kind);
    }
    // Room for count effects; in steps, for stepBytes bytes (the sum of StepBytes of their steps).
    void reserve(std::size_t count, std::size_t stepBytes = 0);
    // The bytes an effect takes in steps, step rows after the effect before it (after row 0 for the
    // first).
    static std::size_t StepBytes(std::size_t step) {
        std::size_t bytes = 1;
        if (step >= kLongStep) {
            for (std::size_t rest = step - kLongStep;; rest >>= 7) {
                ++bytes;
                if (rest < 0x80) {
                    break;
                }
            }
        }
        return bytes;
    }
    void shrink_to_fit();
    // Empties the list: compact again, in rows, or in steps if it was cleared in steps before.
    void clear();
    // Empties the list and holds what comes next at 12 bytes an effect (sums of many settings' slopes
    // have many values: they are not looked for among the list's).
    void ClearWide();
    // Empties the list and holds what comes next in steps, a byte an effect where it can.
    void ClearInSteps();
    // Whether each effect takes 4 bytes or fewer (few slopes, rows in order) or 12.
    bool Compact() const { return m_form != Form::Wide; }
    bool InSteps() const { return m_form == Form::Steps; }
    // How many slots (slopes and kinds) a compact list tells apart at most: 0 to kMostSlopes - 1.
    static constexpr std::size_t kMostSlopes = 8;
    static constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();

private:
    enum class Form : std::uint8_t { Rows, Steps, Wide };
    // Rows: the row in the low bits, the slot of its slope in the top 8.
    static constexpr unsigned kRowBits = 24;
    static constexpr std::uint32_t kRowMask = (std::uint32_t{1} << kRowBits) - 1;
    // Steps: the slot in the top 3 bits, the step in the low 5 (kLongStep: the step less kLongStep
    // follows, 7 bits a byte from the lowest, the top bit set on all but the last).
    static constexpr unsigned kStepBits = 5;
    static constexpr std::uint32_t kLongStep = (std::uint32_t{1} << kStepBits) - 1;
    static_assert(kMostSlopes <= (std::size_t{1} << (8 - kStepBits)));
    // In steps, every kMarkEvery-th effect is marked: where its byte is and the row before it.
    static constexpr std::size_t kMarkEvery = 64;
    struct Mark {
        std::uint32_t offset = 0;
        std::uint32_t rowBefore = 0;
    };

    // Slopes are told apart bit for bit: -0.0 is not 0.0.
    static bool SameBits(double a, double b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    }
    // The row step of code, and at moved past the long step's bytes where it has them.
    static std::uint32_t Step(std::uint8_t code, const std::uint8_t*& at) {
        const std::uint32_t step = code & kLongStep;
        if (step != kLongStep) {
            return step;
        }
        std::uint32_t rest = 0;
        for (unsigned shift = 0;; shift += 7) {
            const std::uint8_t byte = *at++;
            rest |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                return kLongStep + rest;
            }
        }
    }
    template <typename F>
    static bool Go(F& f, std::size_t k, std::uint32_t row, double slope, std::uint32_t slot) {
        if constexpr (std::is_invocable_v<F&, std::size_t, std::size_t, double, std::uint32_t>) {
            if constexpr (std::is_same_v<decltype(f(k, std::size_t{row}, slope, slot)), bool>) {
                return f(k, std::size_t{row}, slope, slot);
            } else {
                f(k, std::size_t{row}, slope, slot);
                return true;
            }
        } else if constexpr (std::is_same_v<decltype(f(k, std::size_t{row}, slope)), bool>) {
            return f(k, std::size_t{row}, slope);
        } else {
            f(k, std::size_t{row}, slope);
            return true;
        }
    }

    // Where a walk of a list in steps stands: its next byte and the row before it.
    struct StepReader {
        const std::uint8_t* at;
        std::uint32_t row;
    };
    // Decodes the next count effects of a list in steps into block, as rows has them (row | slot << 24).
    static void Decode(StepReader& reader, std::size_t count, std::uint32_t* block);
    void Add(std::size_t row, double slope, std::uint8_t kind);
    void AddStep(std::size_t row, std::size_t slot);
    // The slot of slope and kind among the list's, or kMostSlopes when it has none and no room for it.
    std::size_t SlotOf(double slope, std::uint8_t kind);
    void Widen();
    // The row of the effect a mark is at.
    std::uint32_t MarkedRow(const Mark& mark) const;
    bool HasRowInSteps(std::size_t row) const;

    std::vector<std::uint32_t> m_packed; // rows
    std::vector<std::uint8_t> m_bytes;   // steps: each effect's slot and row step, long steps after it
    std::vector<Mark> m_marks;           // steps
    std::vector<double> m_slopes;        // rows and steps: by slot
    std::vector<std::uint8_t> m_kinds;   // rows and steps: by slot
    std::vector<Effect> m_effects;       // wide
    std::size_t m_count = 0;             // rows and steps
    std::uint32_t m_lastRow = 0;         // steps: of the last effect (0 before the first)
    std::size_t m_lastSlot = 0;
    std::size_t m_reserved = 0; // asked for while compact: reserved again if the list widens
    Form m_form = Form::Rows;
    Form m_compactForm = Form::Rows; // what clear goes back to
};

} // namespace ixo::regulation
