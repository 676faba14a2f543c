#pragma once
// The first page of every path wizard: the taught routine to start from, the name of the path routine to write,
// and whether the taught routine's body is to be commented out.

#include <QWizardPage>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;

namespace kelvane {

class CWizardPathFirstPage : public QWizardPage {
public:
    // Answers whether the wizard may go on with the chosen input routine and path name.
    using NextCheck = std::function<bool(const std::string& input, const std::string& pathName)>;

    CWizardPathFirstPage(const QString& listLabel, const QString& commentLabel,
                         const std::vector<std::string>& candidates, const std::string& presetName,
                         NextCheck onNext);

    // A path name equal to the input routine's is emptied, here and in the combo box, before the check runs.
    bool validatePage() override;

    std::string InputRoutine() const;
    std::string PathName() const;
    bool CommentBody() const;
    QListWidget* RoutineList() const { return m_routines; }
    QComboBox* PathNameBox() const { return m_pathName; }

private:
    QListWidget* m_routines;
    QComboBox* m_pathName;
    QCheckBox* m_comment;
    NextCheck m_onNext;
};

} // namespace kelvane
