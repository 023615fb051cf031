#pragma once

#include "batchoptions.h"
#include "batchrun.h"

#include "chart/chart.h"
#include "engine/ruling.h"
#include "state/groupdata.h"

#include <QString>

#include <algorithm>
#include <map>

// The groups of a chart or pair run, each loaded once however many numbers take it.
class ChartGroupSet {
public:
    // Loads the groups of the chart's numbers (--destiny-group and so on); a message when one
    // cannot be loaded.
    QString load(const BatchOptions &options)
    {
        for (const int number : { options.destinyGroup, options.soulGroup, options.personalityGroup,
                 options.dateGroup }) {
            if (m_groups.contains(number))
                continue;
            Loaded &loaded = m_groups[number];
            if (const QString problem
                = LoadBatchGroup(options.groupsFolder, number, loaded.data, loaded.name);
                !problem.isEmpty())
                return problem;
        }
        m_chartGroups
            = ChartGroups { &m_groups[options.destinyGroup].data, &m_groups[options.soulGroup].data,
                  &m_groups[options.personalityGroup].data, &m_groups[options.dateGroup].data };
        for (const auto &[number, loaded] : m_groups) {
            for (const QString &value : loaded.data.Values)
                m_longestValue = std::max(m_longestValue, value.size());
        }
        return {};
    }

    const ChartGroups &groups() const { return m_chartGroups; }

    // Whether the translations of the name stay within the limit in every group.
    bool fitsLimit(const QString &name) const
    {
        if (name.size() * m_longestValue <= BatchTranslationLimit)
            return true;
        for (const auto &[number, loaded] : m_groups) {
            if (TranslationLength(loaded.data, name, BatchTranslationLimit) > BatchTranslationLimit)
                return false;
        }
        return true;
    }

private:
    struct Loaded {
        GroupData data;
        QString name;
    };
    std::map<int, Loaded> m_groups; // node-based: the pointers above stay valid
    ChartGroups m_chartGroups;
    qsizetype m_longestValue = 1;
};
