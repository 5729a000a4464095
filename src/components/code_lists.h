#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace db {
class Recordset;
}

namespace components {

class clsCodeSearch;

// One pick list of the code search: where its entries come from and which record the chosen
// entry fills. The query returns Code and Description first; its parameters are the section
// (only when `bySection`) and then the search pattern twice (code, description), matched with
// LIKE ... ESCAPE '\' so that typed "%" and "_" count literally.
struct CodeList {
    int kind;
    QString title;
    QString sql;
    bool bySection;
    std::function<void(clsCodeSearch&, const db::Recordset&)> take;
};

const std::vector<CodeList>& codeLists();
const CodeList* findCodeList(int kind);

} // namespace components
