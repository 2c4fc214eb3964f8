#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ErrorDialog;
}

// Lists per-file results: a success or failure icon, the error code as a link to its help page,
// and the file's path. Each showing lists the rows added since the last one.
class ErrorDialog : public QDialog {
    Q_OBJECT
public:
    explicit ErrorDialog(QWidget *parent = nullptr);
    ~ErrorDialog() override;

    void addResult(const QString &path, int errorCode);
    bool isEmpty() const;
    int resultCount() const { return resultCount_; }
    int failureCount() const { return failureCount_; }

    // Shows the rows modally: OK gives 0, Open (offered with withOpen) gives 1. Nothing to show
    // gives 0 at once. A "%n" in text becomes the row count, its first place marker the number
    // of successful rows.
    int showResults(const QString &title, const QString &text, bool withOpen);


protected:
    void hideEvent(QHideEvent *event) override;

private:
    void clearResults();

    std::unique_ptr<Ui::ErrorDialog> form_;
    int resultCount_ = 0;
    int failureCount_ = 0;
};
