#pragma once
// The factory configuration: the factory's stations and robots as a tree, and through each item's pop-up
// menu the commands that add, configure, delete and explore them. Every change goes to the disk at once and
// the tree is filled again from it. Each item keeps its own folder, so that a command acts on the station or
// robot the user clicked even when another one carries the same name.

#include "Components/Factory/Plantree/FactoryTreeImages.h"
#include "Components/Factory/Plantree/PlantreeInterfaces.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace torvoplantree {

class CDlgInput;

class CDlgFactoryConfiguration : public QDialog {
public:
    // The item's folder, without a trailing "/".
    static constexpr int folderRole = Qt::UserRole;

    CDlgFactoryConfiguration(TORVOPLANTREELib::IPlantree* plantree, QWidget* owner = nullptr);
    ~CDlgFactoryConfiguration() override;

    void FillUpTree();
    // The pop-up of the item at the tree's viewport position; nothing over empty space.
    void OnRightClick(const QPoint& position);

    void OnExplore();
    void OnAddStation();
    void OnAddRobot();
    void OnConfigureStation();
    void OnConfigureRobot();
    void OnDeleteStation();
    void OnDeleteRobot();

private:
    enum Level { factoryLevel = 0, stationLevel = 1, robotLevel = 2 };

    std::unique_ptr<QMenu> Popup(Level level);
    QTreeWidgetItem* SelectedAt(Level level) const;
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const std::string& name, const std::string& folder,
                             FactoryTreeImages::Image image);
    FactoryTreeImages::Image RobotImage(const std::string& robotFolder);

    // Asks for a name until one is free (Cancel: nothing), then for a new folder below base.
    std::optional<std::string> AskName(CDlgInput& input, const char* caption, const char* label,
                                       const std::function<bool(const std::string&)>& taken, const char* takenText);
    std::optional<std::string> AskFolder(CDlgInput& input, const std::string& base);
    // Makes the folder with its subfolders and a file holding only the name.
    void Create(const std::string& folder, const std::string& fileName, const std::string& nameElement,
                const std::string& name, std::initializer_list<const char*> subfolders);
    // Runs the object's configuration until the user cancels or gives a free name, then saves it.
    template <typename Object>
    void Configure(QTreeWidgetItem& item, const char16_t* progId, const char* fileName,
                   const std::function<bool(const std::string&)>& taken, const char* takenText);
    void Delete(QTreeWidgetItem& item, const std::string& question, const char* fileName);

    bool StationExists(const std::string& name);
    static bool RobotExistsIn(const std::string& stationFolder, const std::string& name);

    TORVOPLANTREELib::IPlantree* m_pPlantree;
    QTreeWidget* m_tree;
};

} // namespace torvoplantree
