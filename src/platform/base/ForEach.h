#pragma once
// BW_FOR_EACH(M, a, b, c) expands to M(a) M(b) M(c); up to 64 arguments.
// Used by the field and method declaration macros so each class lists its members once.

#define BW_PARENS ()
#define BW_EXPAND(...) BW_EXPAND4(BW_EXPAND4(BW_EXPAND4(BW_EXPAND4(__VA_ARGS__))))
#define BW_EXPAND4(...) BW_EXPAND3(BW_EXPAND3(BW_EXPAND3(BW_EXPAND3(__VA_ARGS__))))
#define BW_EXPAND3(...) BW_EXPAND2(BW_EXPAND2(BW_EXPAND2(BW_EXPAND2(__VA_ARGS__))))
#define BW_EXPAND2(...) BW_EXPAND1(BW_EXPAND1(BW_EXPAND1(BW_EXPAND1(__VA_ARGS__))))
#define BW_EXPAND1(...) __VA_ARGS__

#define BW_FOR_EACH(macro, ...) __VA_OPT__(BW_EXPAND(BW_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define BW_FOR_EACH_HELPER(macro, a1, ...) macro(a1) __VA_OPT__(BW_FOR_EACH_AGAIN BW_PARENS(macro, __VA_ARGS__))
#define BW_FOR_EACH_AGAIN() BW_FOR_EACH_HELPER
