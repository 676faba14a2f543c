#pragma once
// The factory open dialog: a robot picked in the factory's tree, then one of its movement styles, brushes or
// colour changes (with the fill or the cleaning program) from its mapping files. OK builds the open-struct
// string and remembers the choice, which the next opening selects again.

#include "Components/Factory/Plantree/FactoryTreeImages.h"
#include "Components/Factory/Plantree/PlantreeInterfaces.h"
#include "Components/Factory/Plantree/PlantreeWalk.h"

#include <QDialog>

#include <string>

class QButtonGroup;
class QLabel;
class QListWidget;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace torvoplantree {

class CDlgOpen : public QDialog {
public:
    enum Mode { styles = 0, brushes = 1, colorChanges = 2 };
    // Where the last choice is kept (HKEY_LOCAL_MACHINE).
    static constexpr const char* lastChoiceKey = "SOFTWARE\\Qor Zidarudu\\TorvoPlantree";

    // The tree shows the stations and robots walk finds: each item knows its own folder, so that stations of the
    // same name list their own robots.
    CDlgOpen(TORVOPLANTREELib::IPlantree* plantree, PlantreeWalk walk, QWidget* owner = nullptr);

    // The open-struct string built by OK; empty otherwise.
    const std::string& OpenStruct() const { return m_strOpenStruct; }
    int CurrentMode() const { return m_nMode; }

    void accept() override;

private:
    void FillUpTree();
    static FactoryTreeImages::Image RobotImage(const std::string& robotFolder);
    void SetMode(int mode);
    void ShowMode();
    void FillList();
    void FillUpTable(const char* tableFile, const char* method);
    void FillUpColorChanges();
    // The selected robot's folder, ending with "/"; empty when no robot is selected.
    std::string RobotFolder() const;
    const QTreeWidgetItem* SelectedRobot() const;
    QListWidget* VisibleList() const;
    void SaveLastChoice() const;
    void RestoreLastChoice();
    bool SelectRobot(const std::string& station, const std::string& robot);

    TORVOPLANTREELib::IPlantree* m_pPlantree;
    PlantreeWalk m_walk;
    std::string m_strOpenStruct;
    int m_nMode = styles;
    QTreeWidget* m_tree;
    QButtonGroup* m_modes;
    QLabel* m_label;
    QListWidget* m_entries;
    QListWidget* m_colorChanges;
    QRadioButton* m_fill;
    QRadioButton* m_clean;
};

} // namespace torvoplantree
