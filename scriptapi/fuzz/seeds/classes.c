/* Offers classes, handles, recursion and a global handle cleared mid-call. */
class Box { string text = "x"; int n = 2; }
Box@ box = Box();
int Count(int n) { return n < 1 ? 0 : Count(n - 1) + 1; }
int c = Count(10);
void Clobber(string &inout s) { @box = null; s = "gone"; }
