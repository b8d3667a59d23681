#pragma once
// This process's resident size, for the benchmarks that print the peak memory of a phase
// (Linux: VmRSS and VmHWM of /proc/self/status; the peak is reset through clear_refs).

#include <QByteArray>
#include <QFile>
#include <QString>

namespace ta::bench {

// A line of /proc/self/status such as "VmHWM:", in MB; 0 where it cannot be read.
inline double StatusMb(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toDouble() /
                   1024;
    return 0;
}

// The peak from here on is the resident size now.
inline void ResetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}
inline double PeakMb() {
    return StatusMb("VmHWM:");
}
inline double CurrentMb() {
    return StatusMb("VmRSS:");
}

}  // namespace ta::bench
