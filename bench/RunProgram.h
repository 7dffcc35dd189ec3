#pragma once
#include <QByteArray>
#include <vector>

// Runs `program` (a path) with `arguments`, its standard output thrown away, and waits for it;
// true when it exits 0.
bool RunProgram(const QByteArray& program, const std::vector<QByteArray>& arguments);

// As RunProgram, and `peakKiB` is the program's peak resident memory in KiB.
bool RunProgramMeasured(const QByteArray& program, const std::vector<QByteArray>& arguments, long& peakKiB);

// The built ravlo-tool beside the benchmark.
QByteArray ToolPath();
