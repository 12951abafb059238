/*
 * Builds one DocumentForm for each registered and each standalone layout entry, in catalog order,
 * and hands each one the catalog and this registry. The main window's sweeps (clear, collect,
 * fill, apply student data, student rows) run over the registered forms only. Standalone forms are
 * reached only through form(className). The program-wide registry is a function-local static built
 * from the built-in catalog. A post routine releases every form's window when the application
 * object is destroyed.
 */
#include "forms/FormRegistry.h"

#include <string_view>
#include <unordered_map>

#include "platform/Fonts.h"

#include <QCoreApplication>

FormRegistry::FormRegistry(const LayoutCatalog& catalog)
    : catalog_(catalog)
{
    // Line breaks of the memos depend on the fonts the layouts name.
    InstallFontSubstitutions();
    for (const FormSpec& definition : catalog.forms)
        forms_.push_back(std::make_unique<DocumentForm>(definition, catalog, *this));
    for (const FormSpec& definition : catalog.standaloneForms)
        standalone_.push_back(std::make_unique<DocumentForm>(definition, catalog, *this));
}

FormRegistry& FormRegistry::instance()
{
    // Built on the first call only, from the default built-in catalog; C++ makes this first
    // initialisation thread-safe.
    static FormRegistry registry;
    // Windows must go while the application object still exists; the registry itself
    // outlives it.
    static const bool cleanup = [] {
        // qAddPostRoutine runs this while QCoreApplication is being destroyed. The static bool
        // around it makes sure the routine is registered only once, however often instance() is
        // called.
        qAddPostRoutine([] {
            for (const auto& f : instance().forms_)
                f->releaseWindow();
            for (const auto& f : instance().standalone_)
                f->releaseWindow();
        });
        return true;
    }();
    (void)cleanup;
    return registry;
}

DocumentForm* FormRegistry::form(const QString& className) const
{
    // Registered forms are searched before standalone ones, and the first class-name match wins. A
    // registered form therefore hides a standalone form with the same class name.
    for (const auto* list : {&forms_, &standalone_})
        for (const auto& f : *list)
            if (f->className() == className)
                return f.get();
    return nullptr;
}

DocumentForm* FormRegistry::byInstance(const QString& instanceName) const
{
    // Only registered forms are searched here, never standalone ones.
    for (const auto& f : forms_)
        if (f->instanceName() == instanceName)
            return f.get();
    return nullptr;
}

void FormRegistry::clearAll()
{
    for (const auto& f : forms_)
        f->ClearFields();
}

void FormRegistry::collectAll(std::vector<FieldRecord>& records) const
{
    for (const auto& f : forms_)
        f->CollectFields(records);
}

void FormRegistry::fillAll(const std::vector<FieldRecord>& records)
{
    // One pass over the student's rows instead of one per form.
    std::unordered_map<std::string_view, std::vector<const FieldRecord*>> byKey;
    // The map holds views of each record's id and pointers to the records. They stay valid only
    // while `records` is left unchanged for the length of this call. Example: ids "A", "A", "B"
    // give key "A" two pointers, in record order.
    for (const FieldRecord& r : records)
        byKey[r.id].push_back(&r);
    // A form whose key matches no record gets this shared empty list by reference, so no temporary
    // is made.
    static const std::vector<const FieldRecord*> none;
    for (const auto& f : forms_) {
        // The temporary std::string lives to the end of the full expression, which covers the
        // lookup.
        const auto own = byKey.find(f->key().toStdString());
        f->fillOwnFields(own == byKey.end() ? none : own->second);
    }
}

void FormRegistry::applyStudentData()
{
    for (const auto& f : forms_)
        f->applyStudentData();
}

std::vector<FieldRecord> FormRegistry::studentDataRows() const
{
    std::vector<FieldRecord> rows;
    for (const auto& f : forms_)
        f->collectStudentDataFields(rows);
    return rows;
}
