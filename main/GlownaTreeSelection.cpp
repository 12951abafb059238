// Which node of the student tree is chosen, and who may choose it. Only the user's own
// click or keyboard move chooses a node and loads its student; focus alone chooses
// nothing. A rebuilt tree has nothing chosen, except where the command that rebuilt it
// kept a student (his data just saved): then exactly his node is shown chosen.
#include "main/Glowna.h"

#include <QSignalBlocker>
#include <QTreeWidgetItem>

#include "forms/dialogs/StudentDialog.h"
#include "platform/Controls.h"

void TFGlowna::connectTreeSelection()
{
    // A click or a keyboard move that changes the choice loads once; a click on the node
    // already chosen changes nothing in the selection and loads again.
    connect(TreeView, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (selectedNode())
            TreeViewClick();
        else
            UpdateMenuState();
    });
    connect(TreeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item && item == selectedAtPress_)
            TreeViewClick();
    });
}

void TFGlowna::noteSelectionAtPress()
{
    selectedAtPress_ = selectedNode();
}

QTreeWidgetItem* TFGlowna::selectedNode() const
{
    const QList<QTreeWidgetItem*> chosen = TreeView->selectedItems();
    return chosen.isEmpty() ? nullptr : chosen.constFirst();
}

void TFGlowna::showNothingSelected()
{
    {
        const QSignalBlocker quiet(TreeView);
        TreeView->clearSelection();
        // An explicitly empty current node: the view then picks no first node of its own
        // when it gets the focus.
        TreeView->setCurrentItem(nullptr);
    }
    selectedAtPress_ = nullptr;
    // The preview shows only a document of the chosen student.
    openSet_.clearPreview();
    UpdateMenuState();
}

void TFGlowna::showSelected(QTreeWidgetItem* node)
{
    if (!node) {
        showNothingSelected();
        return;
    }
    // Choosing again the node already chosen (one student saved again and again) would
    // only have the view look it up among all the students once more.
    if (TreeView->currentItem() != node || !node->isSelected()) {
        const QSignalBlocker quiet(TreeView);
        TreeView->setCurrentItem(node);
        node->setSelected(true);
    }
    TreeView->scrollToItem(node);
    UpdateMenuState();
}

void TFGlowna::keepStudentSelected(const std::string& table)
{
    showSelected(findDocumentNode(table, QString()));
}

std::string TFGlowna::studentTableOfDialog() const
{
    return StudentTableName(windows_.student->fieldText("NumerPesel_DATA_EDIT").toStdString());
}
