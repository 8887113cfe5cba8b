#include "design/slope_classes.h"

namespace ixo::regulation {

bool SlopeClasses::Classify(Direction& direction, const Effects& effects, const std::vector<Row>& rows) {
    if (direction.tooManyClasses) {
        return false;
    }
    classes.clear();
    // A compact list's effects are classed by their slot (its rows are told apart by weight: see
    // Rows), not one by one: every effect of a slot has its pair.
    const bool bySlot = effects.Compact();
    if (bySlot) {
        m_pairOf.assign(Effects::kMostSlopes, kNoClass);
    } else {
        m_pairOf.resize(effects.size());
    }
    // Pair 2c is class c alone, 2c + 1 class c with its heavy piece: every weighed row weighs the
    // same (kMaximumWeight), so the heavy class of a class is one; it is found where it is first
    // needed, which keeps the order in which classes are made.
    m_heavyOf.clear();
    double heavyWeight = 0.0;
    bool classed = true;
    effects.ForEach([&](std::size_t k, std::size_t i, double slope, std::uint32_t slot) {
        const double weight = rows[i].weight;
        const std::uint32_t plain = Index(slope);
        if (m_heavyOf.size() < classes.size()) {
            m_heavyOf.resize(classes.size(), kNoClass);
        }
        std::uint32_t pair = 2 * plain;
        if (weight != 1.0) {
            if (m_heavyOf[plain] == kNoClass) {
                if (heavyWeight != 0.0 && weight != heavyWeight) {
                    classed = false; // rows of other weights: classed at every step
                    return false;
                }
                heavyWeight = weight;
                const std::uint32_t heavy = Index(slope * weight);
                m_heavyOf.resize(classes.size(), kNoClass);
                m_heavyOf[plain] = heavy;
            } else if (weight != heavyWeight) {
                classed = false;
                return false;
            }
            pair += 1;
        }
        if (!bySlot) {
            m_pairOf[k] = pair;
        } else if (m_pairOf[slot] == kNoClass) {
            m_pairOf[slot] = pair;
        } else if (m_pairOf[slot] != pair) {
            classed = false; // heavy and plain rows in one slot: classed at every step
            return false;
        }
        return true;
    });
    if (!classed) {
        direction.tooManyClasses = true;
        return false;
    }
    direction.pairs.resize(2 * classes.size());
    m_heavyOf.resize(classes.size(), kNoClass);
    for (std::uint32_t c = 0; c < classes.size(); ++c) {
        direction.pairs[2 * c] = {c, kNoClass};
        direction.pairs[2 * c + 1] = {c, m_heavyOf[c]};
    }
    const std::size_t count = direction.pairs.size();
    if (count > std::numeric_limits<std::uint16_t>::max() + std::size_t{1}) {
        direction.tooManyClasses = true;
        direction.pairs = {};
        return false;
    }
    if (bySlot) {
        direction.pairOfSlot.assign(m_pairOf.begin(), m_pairOf.end());
    } else if (count <= std::numeric_limits<std::uint8_t>::max() + std::size_t{1}) {
        direction.pairOf8.assign(m_pairOf.begin(), m_pairOf.end());
    } else {
        direction.pairOf16.assign(m_pairOf.begin(), m_pairOf.end());
    }
    direction.classSlopes.clear();
    for (const SlopeClass& group : classes) {
        direction.classSlopes.push_back(group.slope);
    }
    direction.classified = true;
    return true;
}

// The class of the rows moved by slope: a short list searched in turn (a single setting moves each
// band by one coefficient), indexed once it grows.
SlopeClass& SlopeClasses::Of(double slope) {
    constexpr std::size_t kListed = 16;
    if (classes.size() <= kListed) {
        for (SlopeClass& group : classes) {
            if (group.slope == slope) {
                return group;
            }
        }
        if (classes.size() == kListed) {
            m_index.clear();
            for (std::size_t c = 0; c < classes.size(); ++c) {
                m_index.emplace(classes[c].slope, c);
            }
        }
    }
    if (classes.size() >= kListed) {
        if (const auto found = m_index.find(slope); found != m_index.end()) {
            return classes[found->second];
        }
        m_index.emplace(slope, classes.size());
    }
    classes.push_back({slope});
    return classes.back();
}

ShiftObjective::ShiftObjective(std::vector<SlopeClass>& classes, double temperature, double reference,
                               double rest, std::vector<double>& scratch)
    : m_classes(classes), m_temperature(temperature), m_reference(reference), m_rest(rest),
      m_logRest(rest > 0.0 ? std::log(rest) : -kInfinity), m_shifted(&scratch) {
    for (SlopeClass& group : classes) {
        group.lowSum = group.lowSum > 0.0 ? std::log(group.lowSum) : -kInfinity;
        group.highSum = group.highSum > 0.0 ? std::log(group.highSum) : -kInfinity;
    }
}

double ShiftObjective::operator()(double shift) const {
    if (m_temperature > 0.0) {
        // log of rest + sum of lowSum e^(-slope shift / T) + highSum e^(slope shift / T), the sums held
        // as logarithms, the largest term factored out
        std::vector<double>& shifted = *m_shifted;
        double top = m_logRest;
        shifted.resize(m_classes.size());
        for (std::size_t c = 0; c < m_classes.size(); ++c) {
            const SlopeClass& group = m_classes[c];
            const double t = group.slope * shift / m_temperature;
            shifted[c] = t;
            top = std::max(top, std::max(group.lowSum - t, group.highSum + t));
        }
        if (top == -kInfinity) {
            return kInfinity;
        }
        // Mostly the rest is the largest term: exp(0) and log(1) need no library call.
        const double lead = m_logRest - top;
        double sum = lead == 0.0 ? 1.0 : ZeroOrExp(lead);
        for (std::size_t c = 0; c < m_classes.size(); ++c) {
            const SlopeClass& group = m_classes[c];
            const double t = shifted[c];
            sum += ZeroOrExp(group.lowSum - t - top) + ZeroOrExp(group.highSum + t - top);
        }
        return m_reference - m_temperature * (top + (sum == 1.0 ? 0.0 : std::log(sum)));
    }
    double margin = m_rest;
    for (const SlopeClass& group : m_classes) {
        margin = std::min(
            margin, std::min(group.lowSlack + group.slope * shift, group.highSlack - group.slope * shift));
    }
    return margin;
}

} // namespace ixo::regulation
