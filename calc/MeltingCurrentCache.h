#pragma once

#include <array>
#include <cstring>

// Remembers the last few melting-current searches by the exact bits of their
// inputs. The automatic choice runs the same segments through one engine for
// every scheme and both passes, and each search simulates hundreds of steps.
class MeltingCurrentCache
{
public:
    static constexpr int kInputs = 11;
    using Inputs = std::array<double, kInputs>;

    bool find(const Inputs &inputs, double &current) const
    {
        for (int i = 0; i < m_used; ++i) {
            if (std::memcmp(m_entries[i].inputs.data(), inputs.data(), sizeof(Inputs)) == 0) {
                current = m_entries[i].current;
                return true;
            }
        }
        return false;
    }

    void store(const Inputs &inputs, double current)
    {
        m_entries[m_next] = {inputs, current};
        m_next = (m_next + 1) % kCapacity;
        if (m_used < kCapacity)
            ++m_used;
    }

private:
    static constexpr int kCapacity = 16;
    struct Entry
    {
        Inputs inputs;
        double current;
    };
    std::array<Entry, kCapacity> m_entries{};
    int m_used = 0;
    int m_next = 0;
};
