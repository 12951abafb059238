#pragma once
// Reading the log.
#include <string>
#include <vector>
#include "store/ErrorStream.h"
#include "store/Records.h"

// Appends the rows of the log's `error` table; false (silent) when the log is missing.
bool bFunSqlGetLogsData(ErrorStream& es, std::vector<LogRecord>& out);
