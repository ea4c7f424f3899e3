string s = "%d %s\" (((";
string h = """
{{{ heredoc
""";
void f(string &inout t) { t += s + h + 1 + 2.5f + true; }
