/*
 * Makes a temporary folder and enters it; m_dir is declared before m_enter, so its path exists by
 * then.
 */
#include "support/TemporaryCurrentDir.h"

namespace tavori::test {

TemporaryCurrentDir::TemporaryCurrentDir() : m_enter(m_dir.path()) {}

} // namespace tavori::test
