#pragma once
// The list of user-defined move instructions, edited straight in the catalogue's document: Add and Modify
// through the definition dialog, Delete after a question, and a sample line for the marked definition.

#include "Components/Process/TorvoMotionbank/MovementDefinition.h"

#include <QDialog>
#include <QIcon>

#include <array>

class QLabel;
class QListWidget;

namespace torvomotionbank {

class CXmlPathDocument;

class CDlgUserMovements : public QDialog {
public:
    explicit CDlgUserMovements(CXmlPathDocument& document, QWidget* parent = nullptr);

    // The definition as one line of the robot language, its parameters shown with their data types.
    static std::string sampleLine(const MovementDefinition& definition);

private:
    void fill();
    void showSample();
    void addDefinition();
    void modifyDefinition();
    void deleteDefinition();
    std::string markedName() const;
    std::vector<std::string> allNames() const;
    // The Instruction whose Name is name exactly: the first or the last of several; -1 when there is none.
    int findInstruction(const std::string& name, bool last) const;
    MovementDefinition readDefinition(int instruction) const;
    void writeDefinition(int instruction, const MovementDefinition& definition);

    CXmlPathDocument& m_document;
    std::array<QIcon, 3> m_movementIcons;
    QListWidget* m_list;
    QLabel* m_sample;
};

} // namespace torvomotionbank
