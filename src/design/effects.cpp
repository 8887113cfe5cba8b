#include "design/effects.h"

#include <algorithm>
#include <limits>

namespace ixo::regulation {
Effects::Effects(std::initializer_list<Effect> effects) {
    reserve(effects.size());
    for (const Effect& effect : effects) {
        emplace_back(effect.first, effect.second);
    }
}

Effect Effects::operator[](std::size_t k) const {
    switch (m_form) {
    case Form::Rows: {
        const std::uint32_t packed = m_packed[k];
        return Effect(packed & kRowMask, m_slopes[packed >> kRowBits]);
    }
    case Form::Steps: {
        const Mark& mark = m_marks[k / kMarkEvery];
        const std::uint8_t* at = m_bytes.data() + mark.offset;
        std::uint32_t row = mark.rowBefore;
        std::uint8_t code = 0;
        for (std::size_t j = k - k % kMarkEvery; j <= k; ++j) {
            code = *at++;
            row += Step(code, at);
        }
        return Effect(row, m_slopes[code >> kStepBits]);
    }
    case Form::Wide:
        break;
    }
    return Effect(m_effects[k].first, m_effects[k].second);
}

bool Effects::HasRow(std::size_t row) const {
    if (m_form == Form::Steps) {
        return HasRowInSteps(row);
    }
    std::size_t low = 0;
    std::size_t high = size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if ((*this)[middle].first < row) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low < size() && (*this)[low].first == row;
}

void Effects::Decode(StepReader& reader, std::size_t count, std::uint32_t* block) {
    for (std::size_t j = 0; j < count; ++j) {
        const std::uint8_t code = *reader.at++;
        reader.row += Step(code, reader.at);
        block[j] = reader.row | static_cast<std::uint32_t>(code >> kStepBits) << kRowBits;
    }
}

std::uint32_t Effects::MarkedRow(const Mark& mark) const {
    const std::uint8_t* at = m_bytes.data() + mark.offset;
    const std::uint8_t code = *at++;
    return mark.rowBefore + Step(code, at);
}

// The last mark at or before row by binary search, then a walk from it: the rows between marks are in
// order.
bool Effects::HasRowInSteps(std::size_t row) const {
    std::size_t low = 0;
    std::size_t high = m_marks.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (MarkedRow(m_marks[middle]) <= row) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low == 0) {
        return false; // before the first effect, or none
    }
    const Mark& mark = m_marks[low - 1];
    const std::uint8_t* at = m_bytes.data() + mark.offset;
    std::uint32_t current = mark.rowBefore;
    const std::size_t end = std::min(m_count, low * kMarkEvery);
    for (std::size_t k = (low - 1) * kMarkEvery; k < end; ++k) {
        const std::uint8_t code = *at++;
        current += Step(code, at);
        if (current >= row) {
            return current == row;
        }
    }
    return false;
}

std::size_t Effects::SlotOf(double slope, std::uint8_t kind) {
    if (m_lastSlot < m_slopes.size() && m_kinds[m_lastSlot] == kind &&
        SameBits(m_slopes[m_lastSlot], slope)) {
        return m_lastSlot;
    }
    for (std::size_t slot = 0; slot < m_slopes.size(); ++slot) {
        if (m_kinds[slot] == kind && SameBits(m_slopes[slot], slope)) {
            m_lastSlot = slot;
            return slot;
        }
    }
    if (m_slopes.size() == kMostSlopes) {
        return kMostSlopes;
    }
    m_slopes.push_back(slope);
    m_kinds.push_back(kind);
    m_lastSlot = m_slopes.size() - 1;
    return m_lastSlot;
}

void Effects::Add(std::size_t row, double slope, std::uint8_t kind) {
    switch (m_form) {
    case Form::Rows:
        if (row <= kRowMask) {
            if (const std::size_t slot = SlotOf(slope, kind); slot < kMostSlopes) {
                m_packed.push_back(static_cast<std::uint32_t>(row) |
                                   static_cast<std::uint32_t>(slot << kRowBits));
                ++m_count;
                return;
            }
        }
        break;
    case Form::Steps:
        // Rows out of order have no step; a walk decodes steps into rows of 24 bits.
        if (row >= m_lastRow && row <= kRowMask) {
            if (const std::size_t slot = SlotOf(slope, kind); slot < kMostSlopes) {
                AddStep(row, slot);
                return;
            }
        }
        break;
    case Form::Wide:
        m_effects.emplace_back(row, slope);
        return;
    }
    Widen();
    m_effects.emplace_back(row, slope);
}

void Effects::AddStep(std::size_t row, std::size_t slot) {
    if (m_count % kMarkEvery == 0) {
        m_marks.push_back({static_cast<std::uint32_t>(m_bytes.size()), m_lastRow});
    }
    const std::uint32_t step = static_cast<std::uint32_t>(row) - m_lastRow;
    const std::uint32_t code = static_cast<std::uint32_t>(slot) << kStepBits;
    if (step < kLongStep) {
        m_bytes.push_back(static_cast<std::uint8_t>(code | step));
    } else {
        m_bytes.push_back(static_cast<std::uint8_t>(code | kLongStep));
        std::uint32_t rest = step - kLongStep;
        for (; rest >= 0x80; rest >>= 7) {
            m_bytes.push_back(static_cast<std::uint8_t>(0x80 | (rest & 0x7F)));
        }
        m_bytes.push_back(static_cast<std::uint8_t>(rest));
    }
    m_lastRow = static_cast<std::uint32_t>(row);
    ++m_count;
}

void Effects::Widen() {
    std::vector<Effect> effects;
    effects.reserve(std::max(m_reserved, m_count + 1));
    ForEach([&](std::size_t, std::size_t row, double slope) { effects.emplace_back(row, slope); });
    m_packed = {};
    m_bytes = {};
    m_marks = {};
    m_slopes = {};
    m_kinds = {};
    m_count = 0;
    m_lastRow = 0;
    m_lastSlot = 0;
    m_effects = std::move(effects);
    m_form = Form::Wide;
}

void Effects::reserve(std::size_t count, std::size_t stepBytes) {
    switch (m_form) {
    case Form::Rows:
        m_packed.reserve(count);
        break;
    case Form::Steps:
        m_bytes.reserve(std::max(count, stepBytes));
        m_marks.reserve(count / kMarkEvery + 1);
        break;
    case Form::Wide:
        m_effects.reserve(count);
        return;
    }
    m_reserved = count;
}

void Effects::shrink_to_fit() {
    m_packed.shrink_to_fit();
    m_bytes.shrink_to_fit();
    m_marks.shrink_to_fit();
    m_effects.shrink_to_fit();
    m_reserved = 0;
}

void Effects::clear() {
    m_packed.clear();
    m_bytes.clear();
    m_marks.clear();
    m_slopes.clear();
    m_kinds.clear();
    m_effects.clear();
    m_count = 0;
    m_lastRow = 0;
    m_lastSlot = 0;
    m_reserved = 0;
    m_form = m_compactForm;
}

void Effects::ClearWide() {
    clear();
    m_packed = {};
    m_bytes = {};
    m_marks = {};
    m_form = Form::Wide;
}

void Effects::ClearInSteps() {
    clear();
    m_packed = {};
    m_compactForm = Form::Steps;
    m_form = Form::Steps;
}

} // namespace ixo::regulation
