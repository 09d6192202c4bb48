// The log lines of an analysis run (UTF-8). Other programs wait for them: the tests, the
// benchmarks and ./run (which reads kRunFinishedLine from this file), so they are written
// here only.
#pragma once

constexpr const char kRunStartedLine[] = "時間-周波数表示処理を開始しました。";
constexpr const char kRunInterruptedLine[] = "時間-周波数表示処理を中断しました。";
constexpr const char kRunFinishedLine[] = "時間-周波数表示処理を終了しました。";
