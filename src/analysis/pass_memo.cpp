#include "analysis/pass_memo.h"

namespace ta::analysis {
namespace {

PassMemoTables* g_active = nullptr;

}  // namespace

PassMemo::PassMemo() : m_outer(g_active) {
    g_active = &m_tables;
}

PassMemo::~PassMemo() {
    g_active = m_outer;
}

PassMemoTables* ActivePassMemo() {
    return g_active;
}

}  // namespace ta::analysis
