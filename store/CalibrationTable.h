#pragma once
// A calibration set is one table of the calibration file, one row per printed field. Its
// columns are defined here alone: the table's creation, the reads, the updates and the
// generator's inserts all name them from kCalibrationColumns.
#include <string>
#include <string_view>
#include <vector>
#include "store/Records.h"
#include "store/SqlText.h"

// A column and the record's member it holds: a text or a whole number (stored as written
// in decimal, which the column's INTEGER affinity turns into a number).
struct CalibrationColumn {
    const char* name;
    const char* type;
    std::string CalibrationRecord::*text = nullptr;
    int CalibrationRecord::*number = nullptr;

    std::string valueIn(const CalibrationRecord& record) const
    {
        return text ? record.*text : std::to_string(record.*number);
    }
};

// In the order the table is created with; the first, the field's name, is the row's key.
inline constexpr CalibrationColumn kCalibrationColumns[] = {
    {"name", "TEXT", &CalibrationRecord::name},
    {"x1", "INTEGER", nullptr, &CalibrationRecord::x1},
    {"y1", "INTEGER", nullptr, &CalibrationRecord::y1},
    {"x2", "INTEGER", nullptr, &CalibrationRecord::x2},
    {"y2", "INTEGER", nullptr, &CalibrationRecord::y2},
    {"font_name", "TEXT", &CalibrationRecord::font_name},
    {"font_size", "INTEGER", nullptr, &CalibrationRecord::font_size},
    {"font_align", "INTEGER", nullptr, &CalibrationRecord::font_align},
    {"font_style_bold", "INTEGER", nullptr, &CalibrationRecord::font_style_bold},
    {"font_style_italic", "INTEGER", nullptr, &CalibrationRecord::font_style_italic},
    {"font_style_underline", "INTEGER", nullptr, &CalibrationRecord::font_style_underline},
    {"font_style_strike", "INTEGER", nullptr, &CalibrationRecord::font_style_strike},
};
inline constexpr const CalibrationColumn& kCalibrationKey = kCalibrationColumns[0];

inline std::string CreateCalibrationSetSql(std::string_view set)
{
    std::string columns;
    for (const CalibrationColumn& column : kCalibrationColumns)
        columns += (columns.empty() ? "" : ", ") + SqlIdent(column.name) + " " + column.type;
    return "CREATE TABLE " + SqlIdent(set) + " (" + columns + ")";
}

// One row, every column named and bound in kCalibrationColumns' order
// (CalibrationRowValues).
inline std::string InsertCalibrationRowSql(std::string_view set)
{
    std::string columns, parameters;
    for (const CalibrationColumn& column : kCalibrationColumns) {
        columns += (columns.empty() ? "" : ", ") + SqlIdent(column.name);
        parameters += parameters.empty() ? "?" : ", ?";
    }
    return "INSERT INTO " + SqlIdent(set) + " (" + columns + ") VALUES (" + parameters + ")";
}

// The row named by the key gets every other column, bound in kCalibrationColumns' order
// with the key last (CalibrationUpdateValues).
inline std::string UpdateCalibrationRowSql(std::string_view set)
{
    std::string assignments;
    for (const CalibrationColumn& column : kCalibrationColumns)
        if (&column != &kCalibrationKey)
            assignments += (assignments.empty() ? "" : ", ") + SqlIdent(column.name) + "=?";
    return "update " + SqlIdent(set) + " set " + assignments + " where " +
           SqlIdent(kCalibrationKey.name) + "=?";
}

inline std::vector<std::string> CalibrationRowValues(const CalibrationRecord& record)
{
    std::vector<std::string> values;
    for (const CalibrationColumn& column : kCalibrationColumns)
        values.push_back(column.valueIn(record));
    return values;
}

inline std::vector<std::string> CalibrationUpdateValues(const CalibrationRecord& record)
{
    std::vector<std::string> values;
    for (const CalibrationColumn& column : kCalibrationColumns)
        if (&column != &kCalibrationKey)
            values.push_back(column.valueIn(record));
    values.push_back(kCalibrationKey.valueIn(record));
    return values;
}
