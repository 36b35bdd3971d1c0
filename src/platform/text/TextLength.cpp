/*
 * Holds the one instantiation of GrantSetter that TextLength.h declares as extern.
 */
#include "platform/text/TextLength.h"

namespace kvx::text_length_detail {

#if defined(__GLIBCXX__) && _GLIBCXX_USE_CXX11_ABI
template struct GrantSetter<SetterTag, &std::string::_M_set_length>;
#endif

}  // namespace kvx::text_length_detail
