#pragma once

#include <QString>

#include <functional>

// The message of the ZelvoraError that the call throws; empty when it throws none.
QString thrownMessage(const std::function<void()>& call);
