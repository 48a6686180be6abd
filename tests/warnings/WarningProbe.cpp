// One warning on purpose: the build of this file must fail.
int main()
{
    int unused = 0;
    return 0;
}
