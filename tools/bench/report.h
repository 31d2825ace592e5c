#pragma once

#include "bench/actions.h"

namespace fondara::bench {

/// The results. It prints each as it comes.
class Report
{
public:
    Report();

    void add(const QString& engine, const QString& size, const Action& action, Sample sample);
    void writeTsv(const QString& file) const;

private:
    struct Line
    {
        QString engine;
        QString size;
        const Action* action;
        Sample sample;

        QString toText() const;
    };

    QStringList missesOf(const Line& line) const;

    std::vector<Line> m_lines;
};

} // namespace fondara::bench
