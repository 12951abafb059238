/*
 * Loads a calibration set's rows, turning a SQLite exception into an error report through FailDb
 * and a false result.
 */
#include "render/CalibrationLoad.h"

#include "store/Calibration.h"
#include "store/CppSQLite3.h"
#include "store/ErrorStream.h"
#include "store/Frame.h"

bool LoadCalibrationRows(ErrorStream& errors, const std::string& file, const std::string& set,
                         std::vector<CalibrationRecord>& rows)
{
    // Other exception types pass through.
    try {
        return bFunCalibLoadData(errors, file, set, rows);
    } catch (const CppSQLite3Exception& e) {
        FailDb(errors, "SQLite exception: \n", e, "bFunCalibLoadData()");
        return false;
    }
}
