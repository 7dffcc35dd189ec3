#include <cstdio>

// TODO(imaging): list and convert.
int main()
{
    std::fputs("usage: ravlo-tool list|convert ...\n", stderr);
    return 2;
}
