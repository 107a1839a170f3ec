#pragma once

#include "platform/Form.h"

#include <QObject>
#include <memory>

class QLabel;
class QLineEdit;
class TxpButton;
namespace platform {
class ComboBox;
}
namespace Ui {
class TForm5;
}

// The Account Control window: finds, creates and deletes one account of the
// account file, addressed by the number typed into AccNo. The ban controls
// (Block, Days, Hours, Mins) carry no action.
class TForm5 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

    TxpButton* Find;
    QLineEdit* AccountName;
    QLabel* Welcome;
    TxpButton* Create;
    TxpButton* Delete;
    TxpButton* Block;
    QLineEdit* Password;
    QLineEdit* Email;
    QLabel* BannTxt;
    platform::ComboBox* Days;
    platform::ComboBox* Hours;
    platform::ComboBox* Mins;
    QLabel* Label1;
    QLabel* AccNoTxt;
    QLineEdit* AccNo;
    QLabel* Label2;
    platform::ComboBox* GM;

    void FormCreate(QObject* Sender);
    void FindClick(QObject* Sender);
    void CreateClick(QObject* Sender);
    void DeleteClick(QObject* Sender);

private:
    std::unique_ptr<Ui::TForm5> ui;
};

extern TForm5* Form5;
