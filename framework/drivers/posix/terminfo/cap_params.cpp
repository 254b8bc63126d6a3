/*
 * Expands a terminfo string capability for two integer parameters, and recognises the ANSI cursor
 * address by its exact text. Each expansion gets a fresh machine, which walks the string once from
 * left to right: ordinary bytes are copied to the output, while percent codes push parameters and
 * constants, combine them on a stack and print the results.
 */
#include "drivers/posix/terminfo/cap_params.h"

#include <vector>

namespace {

// The stack machine of the terminfo parameter language, for integers.
class TParamMachine {
public:
    // The parameters beyond the two given are zero, so %p3 to %p9 push 0.
    TParamMachine(int p1, int p2) : params_{p1, p2, 0, 0, 0, 0, 0, 0, 0} {}

    bool Run(std::string_view cap, std::string& out) {
        for (std::size_t i = 0; i < cap.size(); ++i) {
            if (cap[i] != '%') {
                out += cap[i];
                continue;
            }
            if (++i >= cap.size()) return false;
            const char op = cap[i];
            switch (op) {
            case '%': out += '%'; break;
            case 'i':
                // Turns zero-based positions into one-based ones. It has to come before the %p
                // codes, which push a copy: the ANSI address with 4 and 9 gives ESC [5;10H.
                ++params_[0];
                ++params_[1];
                break;
            case 'p':
                if (++i >= cap.size() || cap[i] < '1' || cap[i] > '9') return false;
                Push(params_[std::size_t(cap[i] - '1')]);
                break;
            case '\'':
                if (i + 2 >= cap.size() || cap[i + 2] != '\'') return false;
                Push(static_cast<unsigned char>(cap[i + 1]));
                i += 2;
                break;
            case '{': {
                int n = 0;
                // Wraps around as the processor does: no digit string is an error.
                while (++i < cap.size() && cap[i] >= '0' && cap[i] <= '9') n = Wrap(U(n) * 10u + U(cap[i] - '0'));
                // The loop stops on the closing brace, and the outer loop then steps past it.
                if (i >= cap.size() || cap[i] != '}') return false;
                Push(n);
                break;
            }
            case '+':
            case '-':
            case '*':
            case '/':
            case 'm': {
                // In two's complement, wrapping around: a capability's
                // arithmetic never overflows.
                const int b = Pop(), a = Pop();
                // b was pushed last and is the right operand: %p1%{2}%- gives p1 - 2. A divisor of
                // zero yields 0, and -1 is handled apart because dividing the smallest int by it
                // would overflow.
                Push(op == '+'   ? Wrap(U(a) + U(b))
                     : op == '-' ? Wrap(U(a) - U(b))
                     : op == '*' ? Wrap(U(a) * U(b))
                     : b == 0    ? 0
                     : b == -1   ? (op == '/' ? Wrap(0u - U(a)) : 0)
                     : op == '/' ? a / b
                                 : a % b);
                break;
            }
            case 'c': out += char(Pop()); break;
            case 'd': out += std::to_string(Pop()); break;
            default:
                // %2d, %3d, %02d, %03d: a width, padded with blanks or zeros.
                if (op >= '0' && op <= '9') {
                    const bool zeros = op == '0';
                    // j is the width digit, after the zero flag if there is one. With 7 on the
                    // stack %03d prints 007; a number longer than the width is printed whole.
                    std::size_t j = zeros ? i + 1 : i;
                    if (j + 1 >= cap.size() || cap[j] < '1' || cap[j] > '9' || cap[j + 1] != 'd') return false;
                    std::string n = std::to_string(Pop());
                    const std::size_t width = std::size_t(cap[j] - '0');
                    if (n.size() < width) n.insert(0, width - n.size(), zeros ? '0' : ' ');
                    out += n;
                    // Leaves i on the 'd', which the loop's own increment then passes.
                    i = j + 1;
                    break;
                }
                return false;
            }
        }
        return true;
    }

private:
    static unsigned U(int n) { return static_cast<unsigned>(n); }
    static int Wrap(unsigned n) { return static_cast<int>(n); }
    void Push(int n) { stack_.push_back(n); }
    int Pop() {
        // An empty stack supplies 0 and does not stop the expansion.
        if (stack_.empty()) return 0;
        const int n = stack_.back();
        stack_.pop_back();
        return n;
    }

    int params_[9];
    std::vector<int> stack_;
};

}  // namespace

// When a code is malformed or unknown, the text produced before it is what comes back.
std::string FillParams(std::string_view cap, int p1, int p2) {
    std::string out;
    TParamMachine(p1, p2).Run(cap, out);
    return out;
}

// Compares bytes, not effect: the same address with padding added gives false.
bool IsAnsiCursorAddress(std::string_view cap) { return cap == "\x1b[%i%p1%d;%p2%dH"; }
