#pragma once

#include "data/CConfiguration.h"
#include "data/MainWindowLink.h"
#include "data/UserNumber.h"

#include <QList>
#include <QString>

#include <functional>

// Where a list window's rows come from: row i shows entry i of a cache of the
// configuration object, as its loader left it.
struct RefBookRows
{
    std::function<void()> reload;
    std::function<int()> count;
    std::function<int(int entry)> key;
};

// The cache behind a list window, with the cell texts of its fields.
template <typename Rec>
class RefBookCache
{
public:
    using Text = std::function<QString(int entry)>;

    RefBookCache(QList<Rec> CConfiguration::*list, void (CConfiguration::*load)(), int Rec::*key)
        : m_list(list), m_load(load), m_key(key)
    {
    }

    const QList<Rec> &entries() const { return g_mainWindowLink->config->*m_list; }

    RefBookRows rows() const
    {
        const RefBookCache cache = *this;
        // The configuration object is named before the call: with its vptr
        // check, GCC 12 evaluates `a->b` of `(a->b->*f)()` on the path of a
        // virtual f alone and calls through a stale register otherwise.
        return {[cache] {
                    CConfiguration *config = g_mainWindowLink->config;
                    (config->*cache.m_load)();
                },
                [cache] { return cache.entries().size(); },
                [cache](int entry) { return cache.entries().at(entry).*cache.m_key; }};
    }

    Text text(QString Rec::*field) const
    {
        const RefBookCache cache = *this;
        return [cache, field](int entry) { return cache.entries().at(entry).*field; };
    }
    Text number(double Rec::*field) const
    {
        const RefBookCache cache = *this;
        return [cache, field](int entry) { return generalNumberText(cache.entries().at(entry).*field); };
    }
    Text integer(int Rec::*field) const
    {
        const RefBookCache cache = *this;
        return [cache, field](int entry) { return QString::number(cache.entries().at(entry).*field); };
    }

private:
    QList<Rec> CConfiguration::*m_list;
    void (CConfiguration::*m_load)();
    int Rec::*m_key;
};
