#pragma once
// The Workpiece Manager: the workpieces loaded into a program document's scene, to add, remove and place.

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace kelvane {

class CInventorLomarDocument;

class CDlgWorkpieceManager : public QDialog {
public:
    // Without a document the buttons change nothing.
    explicit CDlgWorkpieceManager(CInventorLomarDocument* document, QWidget* parent = nullptr);

    void OnAdd();
    void OnRemove();
    // Runs the transform dialog for the selected workpiece.
    void OnTransform();

    QListWidget* m_list;
    // The working copy of the document's workpiece names.
    std::vector<std::string> m_names;

private:
    void refresh();
    void selectName(const std::string& name);
    std::string selectedName() const;
    void markModified();

    CInventorLomarDocument* m_document;
};

} // namespace kelvane
