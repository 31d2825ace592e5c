#pragma once

#include "bench/actions.h"

namespace fondara::bench {

/// The results. It prints each as it comes, after what they were measured on: the machine, the
/// date and the commit.
class Report
{
public:
    explicit Report(const QString& commit);

    /// The median of `runs` runs.
    void add(const QString& engine, const QString& size, const Action& action, int runs,
             Sample sample);
    void writeTsv(const QString& file) const;

private:
    struct Line
    {
        QString engine;
        QString size;
        const Action* action;
        int runs;
        Sample sample;

        QString toText() const;
    };

    QStringList missesOf(const Line& line) const;

    /// Lines of "name<tab>value".
    QStringList m_about;
    std::vector<Line> m_lines;
};

} // namespace fondara::bench
