#pragma once
// Fetches the codec component that a missing decoder or encoder needs, through the component
// manager on a thread of its own, and hands the one result to the requester on that thread.

#include "online/ComponentManager.h"
#include "online/DynamicDownloadInterface.h"

#include <QObject>

#include <memory>

class DynamicDownload : public QObject, public IDynamicDownloadInterface {
    Q_OBJECT
public:
    explicit DynamicDownload(QObject *parent = nullptr);
    // From here on no requester is called; waits for a result being handed over, and a short
    // while for installations still running.
    ~DynamicDownload() override;

    // A new request replaces the requester and the component of one still running.
    void download(IDynamicDownloadInterfaceCallback *requester, int componentIndex) override;

    // The component description of an index (see resultCategory); an unknown index has an empty name.
    static tcm::ComponentSpec componentSpec(int componentIndex);

private:
    struct Requests;
    class Completion;

    std::shared_ptr<Requests> requests_;
};
