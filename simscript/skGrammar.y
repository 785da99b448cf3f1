/* The script language's grammar: an LALR(1) parser that builds skAstNode trees.
 *
 * The parser is pure and takes its context as an argument, so parses share no
 * state. Its stacks start with room for 200 entries and double up to 10000; a
 * parse that needs more fails with the usual "Parse error". */

%require "3.8"
%define api.pure full
%define api.prefix {skyy}
%define api.token.prefix {SK_}
%define api.value.type {skTokenValue}
%locations
%param {skParserContext* ctx}

%code requires {
#include "simscript/skLexer.h"

class skParserContext;
}

%code {
#include "simscript/skParserContext.h"

#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

static int skyylex(SKYYSTYPE* value, SKYYLTYPE* location, skParserContext* ctx)
{
    int line = 0;
    const int token = ctx->lexer.next(*value, line);
    location->first_line = location->last_line = line;
    return token;
}

// The engine's own message ("syntax error", "memory exhausted") is replaced:
// every failure reads "Parse error".
static void skyyerror(SKYYLTYPE*, skParserContext* ctx, const char*)
{
    ctx->syntaxError();
}

// Stores a new or grown node into target and stops the parse when the tree
// has become too high to walk safely.
#define BUILD(target, node)        \
    do {                           \
        target = (node);           \
        if (!ctx->fits(target))    \
            YYABORT;               \
    } while (0)

#define BINARY(target, kind, line, left, right) \
    BUILD(target, ctx->make<skAstBinary>(skAstKind::kind, line, left, right))
}

%token <text> IDENTIFIER STRING
%token <integer> INTEGER
%token <real> FLOAT
%token <character> CHARACTER
%token AND "and" BREAK "break" CASE "case" DEFAULT "default" EACH "each" ELSE "else" FOR "for"
%token GE "ge" GT "gt" IF "if" IN "in" LE "le" LT "lt" NOT "not" OR "or" RETURN "return"
%token STEP "step" SWITCH "switch" TO "to" WHILE "while" NOT_EQUAL "!="

/* Loosest first. '<' '=' and '>' '=' take the precedence of their last token,
   '=': they gather their left operand like '<' but extend to the right like '='. */
%right '='
%left AND OR
%left LT '<' LE GT '>' GE NOT_EQUAL
%left '#'
%left '+' '-' '&'
%left '*' '/' '%'
%precedence NOT UNARY_MINUS

%type <node> method statement case expression
%type <list> parameters block statements_opt statements cases_opt cases arguments_opt arguments
%type <chain> call target chain
%type <part> part

%start start
%expect 0

/* Lines count from 0; an empty method text is on line 0. */
%initial-action { @$.first_line = @$.last_line = 0; }

%%

start
    : method            { ctx->result = $1; }
    | '=' expression    { ctx->result = $2; }
    ;

method
    : statements_opt                { BUILD($$, ctx->make<skAstMethod>(@1.first_line, nullptr, $1)); }
    | '(' ')' block                 { BUILD($$, ctx->make<skAstMethod>(@1.first_line, nullptr, $3)); }
    | '(' parameters ')' block      { BUILD($$, ctx->make<skAstMethod>(@1.first_line, $2, $4)); }
    ;

parameters
    : IDENTIFIER
        {
            $$ = ctx->make<skAstList>(@1.first_line);
            $$->append(ctx->make<skAstIdPart>(@1.first_line, *$1, nullptr, nullptr));
        }
    | parameters ',' IDENTIFIER
        {
            $$ = $1;
            $$->append(ctx->make<skAstIdPart>(@3.first_line, *$3, nullptr, nullptr));
        }
    ;

block
    : '{' statements_opt '}'        { $$ = $2; }
    ;

statements_opt
    : %empty                        { $$ = ctx->make<skAstList>(@$.first_line); }
    | statements
    ;

statements
    : statement                     { $$ = ctx->make<skAstList>(@1.first_line); $$->append($1); BUILD($$, $$); }
    | statements statement          { $$ = $1; $$->append($2); BUILD($$, $$); }
    ;

statement
    : "if" '(' expression ')' block
        { BUILD($$, ctx->make<skAstIf>(@1.first_line, $3, $5, nullptr)); }
    | "if" '(' expression ')' block "else" block
        { BUILD($$, ctx->make<skAstIf>(@1.first_line, $3, $5, $7)); }
    | "while" '(' expression ')' block
        { BUILD($$, ctx->make<skAstWhile>(@1.first_line, $3, $5)); }
    | "switch" '(' expression ')' '{' cases_opt '}'
        { BUILD($$, ctx->make<skAstSwitch>(@1.first_line, $3, $6, nullptr)); }
    | "switch" '(' expression ')' '{' cases_opt "default" block '}'
        { BUILD($$, ctx->make<skAstSwitch>(@1.first_line, $3, $6, $8)); }
    | "for" "each" IDENTIFIER "in" expression block
        { BUILD($$, ctx->make<skAstForeach>(@1.first_line, *$3, skText(), $5, $6)); }
    | "for" "each" IDENTIFIER IDENTIFIER "in" expression block
        { BUILD($$, ctx->make<skAstForeach>(@1.first_line, *$4, *$3, $6, $7)); }
    | "for" IDENTIFIER '=' expression "to" expression block
        { BUILD($$, ctx->make<skAstFor>(@1.first_line, *$2, $4, $6, nullptr, $7)); }
    | "for" IDENTIFIER '=' expression "to" expression "step" expression block
        { BUILD($$, ctx->make<skAstFor>(@1.first_line, *$2, $4, $6, $8, $9)); }
    | "return" expression ';'
        { BUILD($$, ctx->make<skAstReturn>(@1.first_line, $2)); }
    | "return" ';'
        { $$ = ctx->make<skAstReturn>(@1.first_line, nullptr); }
    | "break" ';'
        { $$ = ctx->make<skAstNode>(skAstKind::Break, @1.first_line); }
    | target '=' expression ';'
        { BUILD($$, ctx->make<skAstAssign>(@1.first_line, $1, skText(), $3)); }
    | target ':' IDENTIFIER '=' expression ';'
        { BUILD($$, ctx->make<skAstAssign>(@1.first_line, $1, *$3, $5)); }
    | call ';'
        { BUILD($$, ctx->make<skAstCallStatement>(@1.first_line, $1)); }
    | ';'
        { $$ = ctx->make<skAstNode>(skAstKind::Empty, @1.first_line); }
    ;

cases_opt
    : %empty                        { $$ = ctx->make<skAstList>(@$.first_line); }
    | cases
    ;

cases
    : case                          { $$ = ctx->make<skAstList>(@1.first_line); $$->append($1); BUILD($$, $$); }
    | cases case                    { $$ = $1; $$->append($2); BUILD($$, $$); }
    ;

case
    : "case" expression block       { BUILD($$, ctx->make<skAstCase>(@1.first_line, $2, $3)); }
    ;

call
    : IDENTIFIER '(' arguments_opt ')'
        {
            skAstIdPart* const last = ctx->make<skAstIdPart>(@1.first_line, *$1, $3, nullptr);
            BUILD($$, ctx->make<skAstIdChain>(@1.first_line, last));
        }
    | part '.' call                 { $$ = $3; $$->prepend($1); BUILD($$, $$); }
    ;

target
    : IDENTIFIER
        {
            skAstIdPart* const last = ctx->make<skAstIdPart>(@1.first_line, *$1, nullptr, nullptr);
            $$ = ctx->make<skAstIdChain>(@1.first_line, last);
        }
    | IDENTIFIER '[' expression ']'
        {
            skAstIdPart* const last = ctx->make<skAstIdPart>(@1.first_line, *$1, nullptr, $3);
            BUILD($$, ctx->make<skAstIdChain>(@1.first_line, last));
        }
    | part '.' target               { $$ = $3; $$->prepend($1); BUILD($$, $$); }
    ;

part
    : IDENTIFIER
        { $$ = ctx->make<skAstIdPart>(@1.first_line, *$1, nullptr, nullptr); }
    | IDENTIFIER '(' arguments_opt ')'
        { BUILD($$, ctx->make<skAstIdPart>(@1.first_line, *$1, $3, nullptr)); }
    | IDENTIFIER '[' expression ']'
        { BUILD($$, ctx->make<skAstIdPart>(@1.first_line, *$1, nullptr, $3)); }
    | IDENTIFIER '(' arguments_opt ')' '[' expression ']'
        { BUILD($$, ctx->make<skAstIdPart>(@1.first_line, *$1, $3, $6)); }
    ;

chain
    : part                          { BUILD($$, ctx->make<skAstIdChain>(@1.first_line, $1)); }
    | part '.' chain                { $$ = $3; $$->prepend($1); BUILD($$, $$); }
    ;

arguments_opt
    : %empty                        { $$ = ctx->make<skAstList>(@$.first_line); }
    | arguments
    ;

arguments
    : expression                    { $$ = ctx->make<skAstList>(@1.first_line); $$->append($1); BUILD($$, $$); }
    | arguments ',' expression      { $$ = $1; $$->append($3); BUILD($$, $$); }
    ;

expression
    : chain                         { $$ = $1; }
    | chain ':' IDENTIFIER          { $$ = $1; $1->setAttribute(*$3); }
    | STRING                        { $$ = ctx->make<skAstStringLiteral>(@1.first_line, *$1); }
    | CHARACTER                     { $$ = ctx->make<skAstCharLiteral>(@1.first_line, $1); }
    | INTEGER                       { $$ = ctx->make<skAstIntLiteral>(@1.first_line, $1); }
    | FLOAT                         { $$ = ctx->make<skAstFloatLiteral>(@1.first_line, $1); }
    | "not" expression              { BUILD($$, ctx->make<skAstUnary>(skAstKind::Not, @1.first_line, $2)); }
    | '-' expression %prec UNARY_MINUS
        { BUILD($$, ctx->make<skAstUnary>(skAstKind::Negate, @1.first_line, $2)); }
    | '(' expression ')'            { $$ = $2; }
    | expression '=' expression     { BINARY($$, Equal, @1.first_line, $1, $3); }
    | expression "and" expression   { BINARY($$, And, @1.first_line, $1, $3); }
    | expression "or" expression    { BINARY($$, Or, @1.first_line, $1, $3); }
    | expression "lt" expression    { BINARY($$, Less, @1.first_line, $1, $3); }
    | expression '<' expression     { BINARY($$, Less, @1.first_line, $1, $3); }
    | expression "le" expression    { BINARY($$, LessEqual, @1.first_line, $1, $3); }
    | expression '<' '=' expression { BINARY($$, LessEqual, @1.first_line, $1, $4); }
    | expression "gt" expression    { BINARY($$, Greater, @1.first_line, $1, $3); }
    | expression '>' expression     { BINARY($$, Greater, @1.first_line, $1, $3); }
    | expression "ge" expression    { BINARY($$, GreaterEqual, @1.first_line, $1, $3); }
    | expression '>' '=' expression { BINARY($$, GreaterEqual, @1.first_line, $1, $4); }
    | expression "!=" expression    { BINARY($$, NotEqual, @1.first_line, $1, $3); }
    | expression '#' expression     { BINARY($$, Concat, @1.first_line, $1, $3); }
    | expression '+' expression     { BINARY($$, Plus, @1.first_line, $1, $3); }
    | expression '-' expression     { BINARY($$, Minus, @1.first_line, $1, $3); }
    | expression '&' expression     { BINARY($$, Concat, @1.first_line, $1, $3); }
    | expression '*' expression     { BINARY($$, Multiply, @1.first_line, $1, $3); }
    | expression '/' expression     { BINARY($$, Divide, @1.first_line, $1, $3); }
    | expression '%' expression     { BINARY($$, Modulo, @1.first_line, $1, $3); }
    ;
