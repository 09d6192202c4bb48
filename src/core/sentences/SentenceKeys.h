// Names of one sentence of a long recording: its key in the score history ("<name>#K") and
// the base name it is saved under ("<name>-K"); K counts from 1. wx-free; reentrant.
#pragma once

#include <string>

std::string SentenceHistoryKey(const std::string& name, int number);
std::string SentenceSaveName(const std::string& name, int number);
// Splits "<name>#K" (K a positive number without leading zeros); false for any other key.
bool ParseSentenceKey(const std::string& key, std::string& name, int& number);

// The K of the last line of a score history (its whole text) that is about a sentence of
// name; 0 when none is.
int LastSentencePractised(const std::string& historyText, const std::string& name);
