#include "data_folder.h"

#include "server/server.h"

namespace testkit {

DataFolder::DataFolder() {
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary data folder");
    m_connection = server::open(m_dir.path());
}

std::unique_ptr<db::Connection> DataFolder::openAnother() const {
    return server::open(path());
}

} // namespace testkit
