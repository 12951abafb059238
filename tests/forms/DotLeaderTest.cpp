// A field's dot leader prints along the field's own rectangle: the validator refuses dots that
// lie anywhere else, so a field cannot be moved without its dots, nor its dots without it.
#include "forms/LayoutValidator.h"
#include "tests/forms/LayoutTestSupport.h"
#include "tests/forms/QtPrinters.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

const PageRect kField{60, 540, 825, 570};

QStringList ProblemsWithDots(ComponentKind kind, const char* name,
                             const std::optional<PageRect>& dots)
{
    LayoutComponent c;
    c.kind = kind;
    c.name = QString::fromLatin1(name);
    c.rect = kField;
    c.lineLimit = 3;
    c.dots = dots;
    PageDesign design;
    design.name = "page";
    design.components << c;
    LayoutCatalog catalog;
    catalog.designs.insert(design.name, design);
    return ValidateLayouts(catalog);
}

}  // namespace

TEST(DotLeaders, LieWhereTheirFieldLies)
{
    struct Row {
        std::optional<PageRect> dots;
        bool refused;
    };
    const Row table[] = {
        {std::nullopt, false},
        {kField, false},
        {PageRect{60, 530, 825, 560}, true},  // the whole leader ten units up
        {PageRect{70, 540, 835, 570}, true},  // ten units right
        {PageRect{60, 540, 825, 571}, true},  // one unit under the field's bottom
        {PageRect{60, 541, 825, 570}, true},  // only its top differs: still not the field's
        {PageRect{60, 540, 700, 570}, true},  // shorter than the field
        {PageRect{0, 540, 885, 570}, true},   // across the whole page
    };
    const struct {
        ComponentKind kind;
        const char* name;
    } fields[] = {{ComponentKind::Edit, "ZMIENNA_NazwaSzkoly_STR1_DATA_EDIT"},
                  {ComponentKind::Combo, "ZMIENNA_Ocena_STR2_DATA_COMBOBOX"},
                  {ComponentKind::Memo, "ZMIENNA_Uwagi_STR2_DATA_MEMO"},
                  {ComponentKind::Label, "STALY_Napis_STR1_DATA_LABEL"}};
    for (const auto& field : fields)
        for (const Row& row : table) {
            SCOPED_TRACE(field.name);
            const QStringList problems = ProblemsWithDots(field.kind, field.name, row.dots);
            if (!row.refused) {
                EXPECT_EQ(problems, QStringList());
                continue;
            }
            const PageRect& d = *row.dots;
            EXPECT_EQ(problems,
                      QStringList(QStringLiteral("page: %1: its dots [%2, %3, %4, %5] "
                                                 "differ from its rect [60, 540, 825, 570]")
                                      .arg(field.name)
                                      .arg(d.x1)
                                      .arg(d.y1)
                                      .arg(d.x2)
                                      .arg(d.y2)));
        }
}

// In the shipped layouts: the school name of the ART-II/203/3 front moved ten units up
// without its dots is reported in its own design and in the distinction twin built on it.
TEST(DotLeaders, AFieldMovedWithoutItsDotsIsReported)
{
    const char* const name = "ZMIENNA_NazwaSzkoly_STR1_DATA_EDIT";
    const QList<LayoutComponent>& today =
        LayoutCatalog::builtIn().designs.value("cert203_str1").components;
    const LayoutComponent* field = FindComponent(today, name);
    ASSERT_NE(field, nullptr);
    const PageRect was = field->rect;
    const PageRect moved{was.x1, was.y1 - 10, was.x2, was.y2 - 10};
    QTemporaryDir folder;
    ASSERT_NO_FATAL_FAILURE(CopyBuiltInLayouts(folder.path()));
    ASSERT_NO_FATAL_FAILURE(SetLayoutValue(folder.path(), "cert203_str1.json", name, "rect",
                                           QJsonArray{moved.x1, moved.y1, moved.x2, moved.y2}));
    const QStringList problems = ValidateLayouts(LayoutCatalog::fromDirectory(folder.path()));
    const auto text = [](const PageRect& r) {
        return QStringLiteral("[%1, %2, %3, %4]").arg(r.x1).arg(r.y1).arg(r.x2).arg(r.y2);
    };
    const QString tail = QStringLiteral(": %1: its dots %2 differ from its rect %3")
                             .arg(name, text(was), text(moved));
    EXPECT_EQ(problems, QStringList({"cert203_str1" + tail, "cert203w_str1" + tail}));
}
