/* The controller language as the table-driven parser accepts it.
 *
 * This file is the source of the parse tables: bison builds the LALR(1) automaton from it (only its XML
 * report is used) and pgmtables.py turns that into the compressed tables, continuations and costs.
 * The numbering is fixed:
 * - terminals are numbered 1 (end of text) and then 2.. in the order of the %token lines below;
 * - nonterminals are numbered from 140 in the order of the %nterm lines below;
 * - rules are numbered from 1 in the order in which they stand here (the number is in the comment, and
 *   pgmtables.py checks it).
 * The reduction actions know a rule by the name after its number (RULE_<name> in the generated pgmcplrules.h), so
 * that a rule moved or inserted elsewhere cannot hand its number to another rule's action. Every rule that has an
 * action is named; a rule without a name has none and hands on the value of its one nonterminal.
 * A keyword terminal stands for the keyword of the task's language ("if" is IF, OM, WENN or SI).
 */

%define lr.type lalr
%define lr.default-reduction accepting

/* Terminals 2..8: the lexer's token kinds. */
%token identifier placeholder num string comment txid aggregate

/* Terminals 9..80: the keywords, in the order of their lexer codes 11..82. */
%token K_MODULE       "module"
%token K_ENDMODULE    "endmodule"
%token K_LOCAL        "local"
%token P_RDN          "<rdn>"
%token K_FUNC         "func"
%token K_ENDFUNC      "endfunc"
%token K_PROC         "proc"
%token K_ENDPROC      "endproc"
%token K_TRAP         "trap"
%token K_ENDTRAP      "endtrap"
%token K_BACKWARD     "backward"
%token K_ERROR        "error"
%token P_RCP          "<rcp>"
%token P_TDN          "<tdn>"
%token K_ALIAS        "alias"
%token K_RECORD       "record"
%token K_ENDRECORD    "endrecord"
%token P_DDN          "<ddn>"
%token K_CONST        "const"
%token K_VAR          "var"
%token K_PERS         "pers"
%token K_INOUT        "inout"
%token P_PAR          "<par>"
%token P_ALT          "<alt>"
%token P_DIM          "<dim>"
%token P_SMT          "<smt>"
%token P_ARG          "<arg>"
%token K_CONNECT      "connect"
%token K_WITH         "with"
%token K_EXIT         "exit"
%token K_GOTO         "goto"
%token K_RAISE        "raise"
%token K_RETRY        "retry"
%token K_RETURN       "return"
%token K_TRYNEXT      "trynext"
%token K_IF           "if"
%token K_THEN         "then"
%token K_ELSE         "else"
%token P_EIT          "<eit>"
%token K_ELSEIF       "elseif"
%token K_ENDIF        "endif"
%token K_FOR          "for"
%token K_FROM         "from"
%token K_TO           "to"
%token K_STEP         "step"
%token K_DO           "do"
%token K_ENDFOR       "endfor"
%token K_WHILE        "while"
%token K_ENDWHILE     "endwhile"
%token K_TEST         "test"
%token P_CSE          "<cse>"
%token K_CASE         "case"
%token K_DEFAULT      "default"
%token K_ENDTEST      "endtest"
%token K_FALSE        "false"
%token K_TRUE         "true"
%token K_AND          "and"
%token K_NOT          "not"
%token K_OR           "or"
%token K_XOR          "xor"
%token K_DIV          "div"
%token K_MOD          "mod"
%token P_ID           "<id>"
%token P_EXP          "<exp>"
%token P_VAR          "<var>"
%token K_SYSMODULE    "sysmodule"
%token K_NOVIEW       "noview"
%token K_NOSTEPIN     "nostepin"
%token K_VIEWONLY     "viewonly"
%token K_READONLY     "readonly"
%token K_AGGDEF       "aggdef"
%token K_ENDAGGDEF    "endaggdef"

/* Terminals 81..118: the header words and the fixed tokens, in the order of their lexer codes 100..137. */
%token F_HEADER_MARK  "%%%"
%token F_VERSION      "VERSION"
%token F_LANGUAGE     "LANGUAGE"
%token F_ENGLISH      "ENGLISH"
%token F_SWEDISH      "SWEDISH"
%token F_GERMAN       "GERMAN"
%token F_FRENCH       "FRENCH"
%token F_SPANISH      "SPANISH"
%token F_PORTUGESE    "PORTUGESE"
%token F_ITALIAN      "ITALIAN"
%token F_DUTCH        "DUTCH"
%token F_FINNISH      "FINNISH"
%token F_JAPANESE     "JAPANESE"
%token F_COLON        ":"
%token F_LPAREN       "("
%token F_RPAREN       ")"
%token F_COMMA        ","
%token F_SEMICOLON    ";"
%token F_LBRACE       "{"
%token F_RBRACE       "}"
%token F_BAR          "|"
%token F_STAR         "*"
%token F_PERCENT      "%"
%token F_LT           "<"
%token F_EQ           "="
%token F_GT           ">"
%token F_PLUS         "+"
%token F_MINUS        "-"
%token F_SLASH        "/"
%token F_DOT          "."
%token F_LBRACKET     "["
%token F_RBRACKET     "]"
%token F_QUESTION     "?"
%token F_ASSIGN       ":="
%token F_BACKSLASH    "\\"
%token F_LE           "<="
%token F_GE           ">="
%token F_NE           "<>"

/* Terminals 119..139: the start tokens, in the order of their lexer codes 138..158. */
%token S_EXP          "$EXP$"
%token S_DRF          "$DRF$"
%token S_DIM          "$DIM$"
%token S_TASK         "$TASK$"
%token S_SSMT         "$SSMT$"
%token S_LEXP         "$LEXP$"
%token S_MODHDR       "$MODHDR$"
%token S_MODULE       "$MODULE$"
%token S_CDNLST       "$CDNLST$"
%token S_TDNLST       "$TDNLST$"
%token S_DDNLST       "$DDNLST$"
%token S_RDNLST       "$RDNLST$"
%token S_PARLST       "$PARLST$"
%token S_ALTLST       "$ALTLST$"
%token S_SMTLST       "$SMTLST$"
%token S_EITLST       "$EITLST$"
%token S_CSELST       "$CSELST$"
%token S_ARGLST       "$ARGLST$"
%token S_EXPLST       "$EXPLST$"
%token S_TASKHDR      "$TASKHDR$"
%token S_CEXPLST      "$CEXPLST$"

/* Nonterminals 140..333. */
%nterm expression                       /* 140 */
%nterm connect_trap_name                /* 141 */
%nterm or_operator                      /* 142 */
%nterm term                             /* 143 */
%nterm empty                            /* 144 */
%nterm parameter_dimensions             /* 145 */
%nterm goto_label_name                  /* 146 */
%nterm and_operator                     /* 147 */
%nterm relation_operator                /* 148 */
%nterm multiplication_operator          /* 149 */
%nterm index_expression                 /* 150 */
%nterm start                            /* 151 */
%nterm constant_value                   /* 152 */
%nterm comment_item                     /* 153 */
%nterm dimension_placeholder            /* 154 */
%nterm factor                           /* 155 */
%nterm literal                          /* 156 */
%nterm language_name                    /* 157 */
%nterm declared_dimensions              /* 158 */
%nterm for_keyword_part                 /* 159 */
%nterm relation                         /* 160 */
%nterm function_name                    /* 161 */
%nterm case_part_list                   /* 162 */
%nterm open_dimensions                  /* 163 */
%nterm type_name                        /* 164 */
%nterm trap_head_start                  /* 165 */
%nterm trap_name                        /* 166 */
%nterm statement_item                   /* 167 */
%nterm condition                        /* 168 */
%nterm step_part                        /* 169 */
%nterm case_part                        /* 170 */
%nterm procedure_target                 /* 171 */
%nterm term_tail                        /* 172 */
%nterm array_expression                 /* 173 */
%nterm array_expression_list            /* 174 */
%nterm parameter_reference_name         /* 175 */
%nterm module_attributes                /* 176 */
%nterm name                             /* 177 */
%nterm alias_name                       /* 178 */
%nterm label_name                       /* 179 */
%nterm general_expression               /* 180 */
%nterm index_list                       /* 181 */
%nterm task_header                      /* 182 */
%nterm elseif_part_list                 /* 183 */
%nterm data_reference                   /* 184 */
%nterm module_declarations              /* 185 */
%nterm module_head_start                /* 186 */
%nterm module_name                      /* 187 */
%nterm record_head                      /* 188 */
%nterm record_name                      /* 189 */
%nterm statement_placeholder            /* 190 */
%nterm elseif_part                      /* 191 */
%nterm test_head                        /* 192 */
%nterm case_placeholder                 /* 193 */
%nterm aggregate_reference              /* 194 */
%nterm sign                             /* 195 */
%nterm num_literal                      /* 196 */
%nterm id_placeholder                   /* 197 */
%nterm routine_body                     /* 198 */
%nterm if_statement                     /* 199 */
%nterm raise_argument                   /* 200 */
%nterm expression_placeholder           /* 201 */
%nterm conjunction                      /* 202 */
%nterm addition_operator                /* 203 */
%nterm bool_literal                     /* 204 */
%nterm array_value                      /* 205 */
%nterm array_value_list                 /* 206 */
%nterm module_header                    /* 207 */
%nterm constant_name                    /* 208 */
%nterm variable_name                    /* 209 */
%nterm function_head_start              /* 210 */
%nterm function_name_declared           /* 211 */
%nterm for_statement                    /* 212 */
%nterm variable_placeholder             /* 213 */
%nterm if_then_part                     /* 214 */
%nterm elseif_placeholder               /* 215 */
%nterm function_call                    /* 216 */
%nterm statement_list                   /* 217 */
%nterm version_entry                    /* 218 */
%nterm constant_initial_value           /* 219 */
%nterm variable_initial_value           /* 220 */
%nterm parameter_name                   /* 221 */
%nterm procedure_body                   /* 222 */
%nterm procedure_head_start             /* 223 */
%nterm procedure_name_declared          /* 224 */
%nterm procedure_call                   /* 225 */
%nterm goto_statement                   /* 226 */
%nterm exit_statement                   /* 227 */
%nterm test_statement                   /* 228 */
%nterm connect_target                   /* 229 */
%nterm string_literal                   /* 230 */
%nterm component_name                   /* 231 */
%nterm expression_list                  /* 232 */
%nterm language_entry                   /* 233 */
%nterm persistent_name                  /* 234 */
%nterm statement                        /* 235 */
%nterm label_statement                  /* 236 */
%nterm raise_statement                  /* 237 */
%nterm retry_statement                  /* 238 */
%nterm while_statement                  /* 239 */
%nterm for_head                         /* 240 */
%nterm test_expression                  /* 241 */
%nterm case_values                      /* 242 */
%nterm simple_statement                 /* 243 */
%nterm type_declaration_item            /* 244 */
%nterm data_declaration_item            /* 245 */
%nterm persistent_initial_value         /* 246 */
%nterm trap_declaration                 /* 247 */
%nterm parameter_tail_item              /* 248 */
%nterm trap_head                        /* 249 */
%nterm label                            /* 250 */
%nterm return_statement                 /* 251 */
%nterm if_else_part                     /* 252 */
%nterm if_head                          /* 253 */
%nterm case_head                        /* 254 */
%nterm alias_declaration                /* 255 */
%nterm parameter_tail                   /* 256 */
%nterm trynext_statement                /* 257 */
%nterm connect_statement                /* 258 */
%nterm assignment_target                /* 259 */
%nterm loop_variable                    /* 260 */
%nterm while_head                       /* 261 */
%nterm disjunction_tail                 /* 262 */
%nterm sum                              /* 263 */
%nterm function_argument_tail_item      /* 264 */
%nterm module                           /* 265 */
%nterm module_head                      /* 266 */
%nterm type_declaration_placeholder     /* 267 */
%nterm record_declaration               /* 268 */
%nterm data_declaration_placeholder     /* 269 */
%nterm persistent_value                 /* 270 */
%nterm parameter_placeholder            /* 271 */
%nterm compound_statement               /* 272 */
%nterm elseif_head                      /* 273 */
%nterm compact_if_placeholder           /* 274 */
%nterm entire_name                      /* 275 */
%nterm function_argument_tail           /* 276 */
%nterm function_parameter_name          /* 277 */
%nterm argument_tail_item               /* 278 */
%nterm routine_declaration_item         /* 279 */
%nterm constant_declaration_body        /* 280 */
%nterm constant_expression              /* 281 */
%nterm variable_declaration_body        /* 282 */
%nterm test_default_head                /* 283 */
%nterm indexed_reference                /* 284 */
%nterm argument_tail                    /* 285 */
%nterm argument_name                    /* 286 */
%nterm constant_declaration             /* 287 */
%nterm variable_declaration             /* 288 */
%nterm function_declaration             /* 289 */
%nterm function_head                    /* 290 */
%nterm routine_statements               /* 291 */
%nterm assignment                       /* 292 */
%nterm compact_if_statement             /* 293 */
%nterm argument_placeholder             /* 294 */
%nterm aggregate_definition             /* 295 */
%nterm type_declarations                /* 296 */
%nterm data_declarations                /* 297 */
%nterm parameter_list                   /* 298 */
%nterm aggregate_section                /* 299 */
%nterm record_component_item            /* 300 */
%nterm component_name_declared          /* 301 */
%nterm persistent_declaration_body      /* 302 */
%nterm routine_declaration_placeholder  /* 303 */
%nterm procedure_declaration            /* 304 */
%nterm parameter_declaration            /* 305 */
%nterm procedure_head                   /* 306 */
%nterm assignable_reference             /* 307 */
%nterm component_reference              /* 308 */
%nterm alternative_list                 /* 309 */
%nterm data_declaration                 /* 310 */
%nterm persistent_declaration           /* 311 */
%nterm first_parameter                  /* 312 */
%nterm function_arguments               /* 313 */
%nterm module_list                      /* 314 */
%nterm procedure_arguments              /* 315 */
%nterm component_placeholder            /* 316 */
%nterm first_function_argument          /* 317 */
%nterm routine_declarations             /* 318 */
%nterm constant_expression_list         /* 319 */
%nterm first_argument                   /* 320 */
%nterm routine_declaration              /* 321 */
%nterm required_parameter               /* 322 */
%nterm optional_parameter               /* 323 */
%nterm aggregate_definitions            /* 324 */
%nterm record_components                /* 325 */
%nterm function_argument                /* 326 */
%nterm function_optional_argument       /* 327 */
%nterm argument                         /* 328 */
%nterm optional_argument                /* 329 */
%nterm alternative                      /* 330 */
%nterm function_presence_reference      /* 331 */
%nterm argument_presence_reference      /* 332 */
%nterm alternative_placeholder          /* 333 */

%start start

%%

start
    : "$MODHDR$" module_header                                                 /* 1 START_MODULE_HEADER */
    | "$TASKHDR$" task_header                                                  /* 2 START_TASK_HEADER */
    | "$TDNLST$" type_declarations                                             /* 3 START_TYPE_DECLARATIONS */
    | "$DDNLST$" data_declarations                                             /* 4 START_DATA_DECLARATIONS */
    | "$RDNLST$" routine_declarations                                          /* 5 START_ROUTINE_DECLARATIONS */
    | "$PARLST$" parameter_list                                                /* 6 START_PARAMETER_LIST */
    | "$SMTLST$" statement_list                                                /* 7 START_STATEMENT_LIST */
    | "$EITLST$" elseif_part_list                                              /* 8 START_ELSEIF_PART_LIST */
    | "$CSELST$" case_part_list                                                /* 9 START_CASE_PART_LIST */
    | "$ARGLST$" procedure_arguments                                           /* 10 START_PROCEDURE_ARGUMENTS */
    | "$CDNLST$" record_components                                             /* 11 START_RECORD_COMPONENTS */
    | "$ALTLST$" alternative_list                                              /* 12 START_ALTERNATIVE_LIST */
    | "$CEXPLST$" constant_expression_list                                     /* 13 START_CONSTANT_EXPRESSION_LIST */
    | "$EXPLST$" expression_list                                               /* 14 START_EXPRESSION_LIST */
    | "$EXP$" expression                                                       /* 15 START_EXPRESSION */
    | "$LEXP$" constant_value                                                  /* 16 START_CONSTANT_VALUE */
    | "$DRF$" data_reference                                                   /* 17 START_DATA_REFERENCE */
    | "$DIM$" open_dimensions                                                  /* 18 START_OPEN_DIMENSIONS */
    | "$SSMT$" simple_statement                                                /* 19 START_SIMPLE_STATEMENT */
    | "$MODULE$" module_header module                                          /* 20 START_MODULE */
    | "$TASK$" task_header module_list                                         /* 21 START_TASK */
    ;

task_header
    : empty                                                                    /* 22 NO_TASK_HEADER */
    | "%%%" version_entry language_entry "%%%"                                 /* 23 TASK_HEADER */
    ;

module_header
    : empty                                                                    /* 24 NO_MODULE_HEADER */
    | "%%%" version_entry language_entry "%%%"                                 /* 25 MODULE_HEADER */
    ;

version_entry
    : "VERSION" ":" num                                                        /* 26 VERSION_ENTRY */
    ;

language_entry
    : "LANGUAGE" ":" language_name                                             /* 27 LANGUAGE_ENTRY */
    ;

language_name
    : "ENGLISH"                                                                /* 28 ENGLISH */
    | "SWEDISH"                                                                /* 29 SWEDISH */
    | "GERMAN"                                                                 /* 30 GERMAN */
    | "FRENCH"                                                                 /* 31 FRENCH */
    | "SPANISH"                                                                /* 32 SPANISH */
    | "PORTUGESE"                                                              /* 33 PORTUGESE */
    | "ITALIAN"                                                                /* 34 ITALIAN */
    | "DUTCH"                                                                  /* 35 DUTCH */
    | "FINNISH"                                                                /* 36 FINNISH */
    | "JAPANESE"                                                               /* 37 JAPANESE */
    ;

module_list
    : module                                                                   /* 38 MODULE_LIST_FIRST */
    | module_list module                                                       /* 39 MODULE_LIST_NEXT */
    ;

module
    : module_head module_declarations aggregate_section "endmodule"            /* 40 MODULE */
    ;

module_head
    : module_head_start                                                        /* 41 */
    | module_head_start "(" module_attributes ")"                              /* 42 MODULE_HEAD_ATTRIBUTES */
    ;

module_head_start
    : "module" module_name                                                     /* 43 MODULE_HEAD_START */
    ;

module_name
    : id_placeholder                                                           /* 44 */
    | name                                                                     /* 45 */
    ;

module_attributes
    : "sysmodule"                                                              /* 46 SYSMODULE */
    | "noview"                                                                 /* 47 NOVIEW */
    | "nostepin"                                                               /* 48 NOSTEPIN */
    | "viewonly"                                                               /* 49 VIEWONLY */
    | "readonly"                                                               /* 50 READONLY */
    | "sysmodule" "," "noview"                                                 /* 51 SYSMODULE_NOVIEW */
    | "sysmodule" "," "nostepin"                                               /* 52 SYSMODULE_NOSTEPIN */
    | "sysmodule" "," "viewonly"                                               /* 53 SYSMODULE_VIEWONLY */
    | "sysmodule" "," "readonly"                                               /* 54 SYSMODULE_READONLY */
    | "nostepin" "," "viewonly"                                                /* 55 NOSTEPIN_VIEWONLY */
    | "nostepin" "," "readonly"                                                /* 56 NOSTEPIN_READONLY */
    | "sysmodule" "," "nostepin" "," "viewonly"                                /* 57 SYSMODULE_NOSTEPIN_VIEWONLY */
    | "sysmodule" "," "nostepin" "," "readonly"                                /* 58 SYSMODULE_NOSTEPIN_READONLY */
    ;

module_declarations
    : type_declarations                                                        /* 59 DECLARATIONS_TYPES */
    | type_declarations routine_declaration routine_declarations               /* 60 DECLARATIONS_TYPES_ROUTINES */
    | type_declarations data_declaration data_declarations                     /* 61 DECLARATIONS_TYPES_DATA */
    | type_declarations data_declaration data_declarations routine_declaration routine_declarations /* 62 DECLARATIONS_TYPES_DATA_ROUTINES */
    ;

type_declarations
    : empty                                                                    /* 63 TYPE_DECLARATIONS_EMPTY */
    | type_declarations type_declaration_item                                  /* 64 TYPE_DECLARATIONS_NEXT */
    ;

data_declarations
    : empty                                                                    /* 65 DATA_DECLARATIONS_EMPTY */
    | data_declarations data_declaration_item                                  /* 66 DATA_DECLARATIONS_NEXT */
    ;

routine_declarations
    : empty                                                                    /* 67 ROUTINE_DECLARATIONS_EMPTY */
    | routine_declarations routine_declaration_item                            /* 68 ROUTINE_DECLARATIONS_NEXT */
    ;

type_declaration_item
    : type_declaration_placeholder                                             /* 69 */
    | comment_item                                                             /* 70 */
    | record_declaration                                                       /* 71 */
    | alias_declaration                                                        /* 72 */
    ;

type_declaration_placeholder
    : "<tdn>"                                                                  /* 73 TYPE_DECLARATION_PLACEHOLDER */
    ;

record_declaration
    : record_head record_components "endrecord"                                /* 74 RECORD_DECLARATION */
    ;

record_head
    : "record" record_name                                                     /* 75 RECORD_HEAD */
    | "local" "record" record_name                                             /* 76 LOCAL_RECORD_HEAD */
    ;

record_name
    : id_placeholder                                                           /* 77 */
    | name                                                                     /* 78 */
    | id_placeholder txid                                                      /* 79 RECORD_NAME_PLACEHOLDER_TXID */
    | name txid                                                                /* 80 RECORD_NAME_TXID */
    ;

record_components
    : record_component_item                                                    /* 81 RECORD_COMPONENTS_FIRST */
    | record_components record_component_item                                  /* 82 RECORD_COMPONENTS_NEXT */
    ;

record_component_item
    : component_placeholder                                                    /* 83 */
    | comment_item                                                             /* 84 */
    | type_name component_name_declared ";"                                    /* 85 RECORD_COMPONENT */
    ;

component_placeholder
    : "<rcp>"                                                                  /* 86 COMPONENT_PLACEHOLDER */
    ;

component_name_declared
    : id_placeholder                                                           /* 87 */
    | name                                                                     /* 88 */
    | id_placeholder txid                                                      /* 89 COMPONENT_NAME_PLACEHOLDER_TXID */
    | name txid                                                                /* 90 COMPONENT_NAME_TXID */
    ;

alias_declaration
    : "alias" type_name alias_name ";"                                         /* 91 ALIAS_DECLARATION */
    | "local" "alias" type_name alias_name ";"                                 /* 92 LOCAL_ALIAS_DECLARATION */
    ;

alias_name
    : id_placeholder                                                           /* 93 */
    | name                                                                     /* 94 */
    | id_placeholder txid                                                      /* 95 ALIAS_NAME_PLACEHOLDER_TXID */
    | name txid                                                                /* 96 ALIAS_NAME_TXID */
    ;

data_declaration_item
    : data_declaration                                                         /* 97 */
    | comment_item                                                             /* 98 */
    ;

data_declaration
    : data_declaration_placeholder                                             /* 99 */
    | variable_declaration                                                     /* 100 */
    | constant_declaration                                                     /* 101 */
    | persistent_declaration                                                   /* 102 */
    ;

data_declaration_placeholder
    : "<ddn>"                                                                  /* 103 DATA_DECLARATION_PLACEHOLDER */
    ;

constant_declaration
    : "const" type_name constant_declaration_body ";"                          /* 104 CONSTANT_DECLARATION */
    | "local" "const" type_name constant_declaration_body ";"                  /* 105 LOCAL_CONSTANT_DECLARATION */
    ;

constant_declaration_body
    : constant_name ":=" constant_initial_value                                /* 106 CONSTANT_BODY */
    | constant_name "{" declared_dimensions "}" ":=" constant_initial_value    /* 107 CONSTANT_ARRAY_BODY */
    ;

constant_name
    : id_placeholder                                                           /* 108 */
    | name                                                                     /* 109 */
    | id_placeholder txid                                                      /* 110 CONSTANT_NAME_PLACEHOLDER_TXID */
    | name txid                                                                /* 111 CONSTANT_NAME_TXID */
    ;

constant_initial_value
    : constant_expression                                                      /* 112 */
    ;

variable_declaration
    : "var" type_name variable_declaration_body ";"                            /* 113 VARIABLE_DECLARATION */
    | "local" "var" type_name variable_declaration_body ";"                    /* 114 LOCAL_VARIABLE_DECLARATION */
    ;

variable_declaration_body
    : variable_name                                                            /* 115 VARIABLE_BODY */
    | variable_name ":=" variable_initial_value                                /* 116 VARIABLE_BODY_VALUE */
    | variable_name "{" declared_dimensions "}"                                /* 117 VARIABLE_ARRAY_BODY */
    | variable_name "{" declared_dimensions "}" ":=" variable_initial_value    /* 118 VARIABLE_ARRAY_BODY_VALUE */
    ;

variable_name
    : id_placeholder                                                           /* 119 */
    | name                                                                     /* 120 */
    | id_placeholder txid                                                      /* 121 VARIABLE_NAME_PLACEHOLDER_TXID */
    | name txid                                                                /* 122 VARIABLE_NAME_TXID */
    ;

variable_initial_value
    : constant_expression                                                      /* 123 */
    ;

persistent_declaration
    : "pers" type_name persistent_declaration_body ";"                         /* 124 PERSISTENT_DECLARATION */
    | "local" "pers" type_name persistent_declaration_body ";"                 /* 125 LOCAL_PERSISTENT_DECLARATION */
    ;

persistent_declaration_body
    : persistent_name ":=" persistent_initial_value                            /* 126 PERSISTENT_BODY */
    | persistent_name "{" declared_dimensions "}" ":=" persistent_initial_value /* 127 PERSISTENT_ARRAY_BODY */
    ;

persistent_name
    : id_placeholder                                                           /* 128 */
    | name                                                                     /* 129 */
    | id_placeholder txid                                                      /* 130 PERSISTENT_NAME_PLACEHOLDER_TXID */
    | name txid                                                                /* 131 PERSISTENT_NAME_TXID */
    ;

persistent_initial_value
    : persistent_value                                                         /* 132 */
    ;

declared_dimensions
    : constant_expression_list                                                 /* 133 */
    ;

constant_expression_list
    : constant_expression                                                      /* 134 CONSTANT_EXPRESSION_LIST_FIRST */
    | constant_expression_list "," constant_expression                         /* 135 CONSTANT_EXPRESSION_LIST_NEXT */
    ;

type_name
    : id_placeholder                                                           /* 136 TYPE_NAME_PLACEHOLDER */
    | name                                                                     /* 137 TYPE_NAME */
    ;

routine_declaration_item
    : routine_declaration                                                      /* 138 */
    | comment_item                                                             /* 139 */
    ;

routine_declaration
    : routine_declaration_placeholder                                          /* 140 */
    | trap_declaration                                                         /* 141 */
    | procedure_declaration                                                    /* 142 */
    | function_declaration                                                     /* 143 */
    ;

routine_declaration_placeholder
    : "<rdn>"                                                                  /* 144 ROUTINE_DECLARATION_PLACEHOLDER */
    ;

function_declaration
    : function_head routine_body "endfunc"                                     /* 145 FUNCTION_DECLARATION */
    ;

function_head
    : function_head_start "(" parameter_list ")"                               /* 146 FUNCTION_HEAD */
    ;

function_head_start
    : "func" type_name function_name_declared                                  /* 147 FUNCTION_HEAD_START */
    | "local" "func" type_name function_name_declared                          /* 148 LOCAL_FUNCTION_HEAD_START */
    ;

function_name_declared
    : id_placeholder                                                           /* 149 */
    | name                                                                     /* 150 */
    | id_placeholder txid                                                      /* 151 FUNCTION_NAME_PLACEHOLDER_TXID */
    | name txid                                                                /* 152 FUNCTION_NAME_TXID */
    ;

parameter_list
    : empty                                                                    /* 153 PARAMETER_LIST_EMPTY */
    | first_parameter parameter_tail                                           /* 154 PARAMETER_LIST */
    ;

parameter_tail
    : empty                                                                    /* 155 PARAMETER_TAIL_EMPTY */
    | parameter_tail parameter_tail_item                                       /* 156 PARAMETER_TAIL_NEXT */
    ;

first_parameter
    : parameter_placeholder                                                    /* 157 */
    | required_parameter                                                       /* 158 */
    | optional_parameter                                                       /* 159 */
    ;

parameter_tail_item
    : "," parameter_placeholder                                                /* 160 PARAMETER_TAIL_PLACEHOLDER */
    | optional_parameter                                                       /* 161 */
    | "," required_parameter                                                   /* 162 PARAMETER_TAIL_REQUIRED */
    | "," optional_parameter                                                   /* 163 PARAMETER_TAIL_COMMA_OPTIONAL */
    ;

parameter_placeholder
    : "<par>"                                                                  /* 164 PARAMETER_PLACEHOLDER */
    ;

required_parameter
    : parameter_declaration                                                    /* 165 REQUIRED_PARAMETER */
    | "var" parameter_declaration                                              /* 166 REQUIRED_PARAMETER_VAR */
    | "pers" parameter_declaration                                             /* 167 REQUIRED_PARAMETER_PERS */
    | "inout" parameter_declaration                                            /* 168 REQUIRED_PARAMETER_INOUT */
    ;

optional_parameter
    : "\\" alternative_list                                                    /* 169 OPTIONAL_PARAMETER */
    ;

alternative_list
    : alternative                                                              /* 170 ALTERNATIVE_LIST_FIRST */
    | alternative_list "|" alternative                                         /* 171 ALTERNATIVE_LIST_NEXT */
    ;

alternative
    : alternative_placeholder                                                  /* 172 */
    | parameter_declaration                                                    /* 173 ALTERNATIVE */
    | "var" parameter_declaration                                              /* 174 ALTERNATIVE_VAR */
    | "pers" parameter_declaration                                             /* 175 ALTERNATIVE_PERS */
    | "inout" parameter_declaration                                            /* 176 ALTERNATIVE_INOUT */
    ;

alternative_placeholder
    : "<alt>"                                                                  /* 177 ALTERNATIVE_PLACEHOLDER */
    ;

parameter_declaration
    : type_name parameter_name                                                 /* 178 PARAMETER_DECLARATION */
    | type_name parameter_name "{" parameter_dimensions "}"                    /* 179 ARRAY_PARAMETER_DECLARATION */
    ;

parameter_name
    : id_placeholder                                                           /* 180 */
    | name                                                                     /* 181 */
    | id_placeholder txid                                                      /* 182 PARAMETER_NAME_PLACEHOLDER_TXID */
    | name txid                                                                /* 183 PARAMETER_NAME_TXID */
    ;

parameter_dimensions
    : dimension_placeholder                                                    /* 184 */
    | open_dimensions                                                          /* 185 */
    ;

dimension_placeholder
    : "<dim>"                                                                  /* 186 DIMENSION_PLACEHOLDER */
    ;

open_dimensions
    : "*"                                                                      /* 187 OPEN_DIMENSIONS_FIRST */
    | open_dimensions "," "*"                                                  /* 188 OPEN_DIMENSIONS_NEXT */
    ;

routine_body
    : data_declarations routine_statements                                     /* 189 ROUTINE_BODY */
    | data_declarations routine_statements "error" statement_list              /* 190 ROUTINE_BODY_ERROR */
    ;

procedure_body
    : routine_body                                                             /* 191 */
    | data_declarations routine_statements "backward" statement_list           /* 192 PROCEDURE_BODY_BACKWARD */
    | data_declarations routine_statements "backward" statement_list "error" statement_list /* 193 PROCEDURE_BODY_BACKWARD_ERROR */
    ;

procedure_declaration
    : procedure_head procedure_body "endproc"                                  /* 194 PROCEDURE_DECLARATION */
    ;

procedure_head
    : procedure_head_start "(" parameter_list ")"                              /* 195 PROCEDURE_HEAD */
    ;

procedure_head_start
    : "proc" procedure_name_declared                                           /* 196 PROCEDURE_HEAD_START */
    | "local" "proc" procedure_name_declared                                   /* 197 LOCAL_PROCEDURE_HEAD_START */
    ;

procedure_name_declared
    : id_placeholder                                                           /* 198 */
    | name                                                                     /* 199 */
    | id_placeholder txid                                                      /* 200 PROCEDURE_NAME_PLACEHOLDER_TXID */
    | name txid                                                                /* 201 PROCEDURE_NAME_TXID */
    ;

trap_declaration
    : trap_head routine_body "endtrap"                                         /* 202 TRAP_DECLARATION */
    ;

trap_head
    : trap_head_start                                                          /* 203 */
    ;

trap_head_start
    : "trap" trap_name                                                         /* 204 TRAP_HEAD_START */
    | "local" "trap" trap_name                                                 /* 205 LOCAL_TRAP_HEAD_START */
    ;

trap_name
    : id_placeholder                                                           /* 206 */
    | name                                                                     /* 207 */
    | id_placeholder txid                                                      /* 208 TRAP_NAME_PLACEHOLDER_TXID */
    | name txid                                                                /* 209 TRAP_NAME_TXID */
    ;

routine_statements
    : empty                                                                    /* 210 ROUTINE_STATEMENTS_EMPTY */
    | statement statement_list                                                 /* 211 ROUTINE_STATEMENTS */
    ;

statement_list
    : empty                                                                    /* 212 STATEMENT_LIST_EMPTY */
    | statement_list statement_item                                            /* 213 STATEMENT_LIST_NEXT */
    ;

statement_item
    : statement                                                                /* 214 */
    | comment_item                                                             /* 215 */
    ;

statement
    : statement_placeholder                                                    /* 216 */
    | label_statement                                                          /* 217 */
    | simple_statement                                                         /* 218 */
    | compound_statement                                                       /* 219 */
    ;

statement_placeholder
    : "<smt>"                                                                  /* 220 STATEMENT_PLACEHOLDER */
    ;

label_statement
    : label                                                                    /* 221 */
    ;

label
    : label_name ":"                                                           /* 222 LABEL */
    ;

label_name
    : id_placeholder                                                           /* 223 */
    | name                                                                     /* 224 */
    ;

goto_label_name
    : id_placeholder                                                           /* 225 */
    | name                                                                     /* 226 */
    ;

simple_statement
    : procedure_call                                                           /* 227 */
    | return_statement                                                         /* 228 */
    | raise_statement                                                          /* 229 */
    | retry_statement                                                          /* 230 */
    | trynext_statement                                                        /* 231 */
    | exit_statement                                                           /* 232 */
    | goto_statement                                                           /* 233 */
    | assignment                                                               /* 234 */
    | connect_statement                                                        /* 235 */
    ;

compound_statement
    : compact_if_statement                                                     /* 236 */
    | test_statement                                                           /* 237 */
    | if_statement                                                             /* 238 */
    | while_statement                                                          /* 239 */
    | for_statement                                                            /* 240 */
    ;

assignment
    : assignment_target ":=" general_expression ";"                            /* 241 ASSIGNMENT */
    ;

assignment_target
    : assignable_reference                                                     /* 242 */
    ;

assignable_reference
    : variable_placeholder                                                     /* 243 */
    | data_reference                                                           /* 244 */
    ;

variable_placeholder
    : "<var>"                                                                  /* 245 VARIABLE_PLACEHOLDER */
    ;

goto_statement
    : "goto" goto_label_name ";"                                               /* 246 GOTO_STATEMENT */
    ;

return_statement
    : "return" ";"                                                             /* 247 RETURN_STATEMENT */
    | "return" general_expression ";"                                          /* 248 RETURN_STATEMENT_VALUE */
    ;

raise_statement
    : "raise" ";"                                                              /* 249 RAISE_STATEMENT */
    | "raise" raise_argument ";"                                               /* 250 RAISE_STATEMENT_ARGUMENT */
    ;

raise_argument
    : general_expression                                                       /* 251 */
    ;

retry_statement
    : "retry" ";"                                                              /* 252 RETRY_STATEMENT */
    ;

trynext_statement
    : "trynext" ";"                                                            /* 253 TRYNEXT_STATEMENT */
    ;

connect_statement
    : "connect" connect_target "with" connect_trap_name ";"                    /* 254 CONNECT_STATEMENT */
    ;

connect_target
    : assignable_reference                                                     /* 255 */
    ;

connect_trap_name
    : id_placeholder                                                           /* 256 CONNECT_TRAP_NAME_PLACEHOLDER */
    | name                                                                     /* 257 CONNECT_TRAP_NAME */
    ;

exit_statement
    : "exit" ";"                                                               /* 258 EXIT_STATEMENT */
    ;

if_statement
    : if_then_part elseif_part_list "endif"                                    /* 259 IF_STATEMENT */
    | if_else_part statement_list "endif"                                      /* 260 IF_ELSE_STATEMENT */
    ;

if_else_part
    : if_then_part elseif_part_list "else"                                     /* 261 IF_ELSE_PART */
    ;

if_then_part
    : if_head statement_list                                                   /* 262 IF_THEN_PART */
    ;

if_head
    : "if" condition "then"                                                    /* 263 IF_HEAD */
    ;

elseif_part_list
    : empty                                                                    /* 264 ELSEIF_PART_LIST_EMPTY */
    | elseif_part_list elseif_part                                             /* 265 ELSEIF_PART_LIST_NEXT */
    ;

elseif_part
    : elseif_placeholder                                                       /* 266 */
    | elseif_head statement_list                                               /* 267 ELSEIF_PART */
    ;

elseif_head
    : "elseif" condition "then"                                                /* 268 ELSEIF_HEAD */
    ;

elseif_placeholder
    : "<eit>"                                                                  /* 269 ELSEIF_PLACEHOLDER */
    ;

condition
    : general_expression                                                       /* 270 */
    ;

compact_if_statement
    : "if" condition compact_if_placeholder                                    /* 271 COMPACT_IF_STATEMENT_PLACEHOLDER */
    | "if" condition simple_statement                                          /* 272 COMPACT_IF_STATEMENT */
    ;

compact_if_placeholder
    : "<smt>"                                                                  /* 273 COMPACT_IF_PLACEHOLDER */
    ;

for_statement
    : for_head statement_list "endfor"                                         /* 274 FOR_STATEMENT */
    ;

for_head
    : for_keyword_part "from" general_expression "to" general_expression step_part "do" /* 275 FOR_HEAD */
    ;

for_keyword_part
    : "for" loop_variable                                                      /* 276 FOR_KEYWORD_PART */
    ;

loop_variable
    : id_placeholder                                                           /* 277 */
    | name                                                                     /* 278 */
    ;

step_part
    : empty                                                                    /* 279 STEP_PART_EMPTY */
    | "step" general_expression                                                /* 280 STEP_PART */
    ;

while_statement
    : while_head statement_list "endwhile"                                     /* 281 WHILE_STATEMENT */
    ;

while_head
    : "while" condition "do"                                                   /* 282 WHILE_HEAD */
    ;

test_statement
    : test_head case_part_list "endtest"                                       /* 283 TEST_STATEMENT */
    | test_default_head statement_list "endtest"                               /* 284 TEST_DEFAULT_STATEMENT */
    ;

test_default_head
    : test_head case_part_list "default" ":"                                   /* 285 TEST_DEFAULT_HEAD */
    ;

test_head
    : "test" test_expression                                                   /* 286 TEST_HEAD */
    ;

test_expression
    : general_expression                                                       /* 287 */
    ;

case_part_list
    : empty                                                                    /* 288 CASE_PART_LIST_EMPTY */
    | case_part_list case_part                                                 /* 289 CASE_PART_LIST_NEXT */
    ;

case_part
    : case_placeholder                                                         /* 290 */
    | case_head statement_list                                                 /* 291 CASE_PART */
    ;

case_placeholder
    : "<cse>"                                                                  /* 292 CASE_PLACEHOLDER */
    ;

case_head
    : "case" case_values ":"                                                   /* 293 CASE_HEAD */
    ;

case_values
    : expression_list                                                          /* 294 */
    ;

expression_list
    : general_expression                                                       /* 295 EXPRESSION_LIST_FIRST */
    | expression_list "," general_expression                                   /* 296 EXPRESSION_LIST_NEXT */
    ;

procedure_call
    : procedure_target procedure_arguments ";"                                 /* 297 PROCEDURE_CALL */
    ;

procedure_target
    : id_placeholder                                                           /* 298 PROCEDURE_TARGET_PLACEHOLDER */
    | name                                                                     /* 299 PROCEDURE_TARGET */
    | "%" general_expression "%"                                               /* 300 PROCEDURE_TARGET_LATE_BOUND */
    ;

constant_expression
    : expression_placeholder                                                   /* 301 CONSTANT_EXPRESSION_PLACEHOLDER */
    | expression                                                               /* 302 */
    | aggregate_reference                                                      /* 303 */
    ;

general_expression
    : expression_placeholder                                                   /* 304 */
    | expression                                                               /* 305 */
    | aggregate_reference                                                      /* 306 */
    ;

persistent_value
    : expression_placeholder                                                   /* 307 PERSISTENT_VALUE_PLACEHOLDER */
    | constant_value                                                           /* 308 */
    | aggregate_reference                                                      /* 309 */
    ;

expression_placeholder
    : "<exp>"                                                                  /* 310 EXPRESSION_PLACEHOLDER */
    ;

expression
    : conjunction disjunction_tail                                             /* 311 EXPRESSION */
    | "not" conjunction disjunction_tail                                       /* 312 NOT_EXPRESSION */
    ;

disjunction_tail
    : empty                                                                    /* 313 DISJUNCTION_TAIL_EMPTY */
    | disjunction_tail or_operator conjunction                                 /* 314 DISJUNCTION_TAIL_NEXT */
    ;

conjunction
    : relation                                                                 /* 315 */
    | conjunction and_operator relation                                        /* 316 CONJUNCTION_NEXT */
    ;

relation
    : sum                                                                      /* 317 */
    | sum relation_operator sum                                                /* 318 COMPARISON */
    ;

sum
    : term term_tail                                                           /* 319 SUM */
    | sign term term_tail                                                      /* 320 SIGNED_SUM */
    ;

term_tail
    : empty                                                                    /* 321 TERM_TAIL_EMPTY */
    | term_tail addition_operator term                                         /* 322 TERM_TAIL_NEXT */
    ;

term
    : factor                                                                   /* 323 */
    | term multiplication_operator factor                                      /* 324 TERM_NEXT */
    ;

factor
    : literal                                                                  /* 325 */
    | data_reference                                                           /* 326 */
    | function_call                                                            /* 327 */
    | array_expression                                                         /* 328 */
    | "(" expression ")"                                                       /* 329 SUBEXPRESSION */
    ;

or_operator
    : "or"                                                                     /* 330 OR */
    | "xor"                                                                    /* 331 XOR */
    ;

and_operator
    : "and"                                                                    /* 332 AND */
    ;

relation_operator
    : "<"                                                                      /* 333 LESS */
    | "<="                                                                     /* 334 LESS_EQUAL */
    | "="                                                                      /* 335 EQUAL */
    | ">"                                                                      /* 336 GREATER */
    | ">="                                                                     /* 337 GREATER_EQUAL */
    | "<>"                                                                     /* 338 NOT_EQUAL */
    ;

sign
    : "+"                                                                      /* 339 SIGN_PLUS */
    | "-"                                                                      /* 340 SIGN_MINUS */
    ;

addition_operator
    : "+"                                                                      /* 341 ADD */
    | "-"                                                                      /* 342 SUBTRACT */
    ;

multiplication_operator
    : "*"                                                                      /* 343 MULTIPLY */
    | "/"                                                                      /* 344 DIVIDE */
    | "div"                                                                    /* 345 INTEGER_DIVIDE */
    | "mod"                                                                    /* 346 MODULO */
    ;

literal
    : num_literal                                                              /* 347 */
    | bool_literal                                                             /* 348 */
    | string_literal                                                           /* 349 */
    ;

num_literal
    : num                                                                      /* 350 NUM_LITERAL */
    ;

bool_literal
    : "true"                                                                   /* 351 TRUE_LITERAL */
    | "false"                                                                  /* 352 FALSE_LITERAL */
    ;

string_literal
    : string                                                                   /* 353 STRING_LITERAL */
    ;

data_reference
    : entire_name                                                              /* 354 */
    | component_reference                                                      /* 355 */
    | indexed_reference                                                        /* 356 */
    ;

entire_name
    : name                                                                     /* 357 ENTIRE_NAME */
    ;

indexed_reference
    : entire_name "{" index_list "}"                                           /* 358 INDEXED_REFERENCE */
    ;

index_list
    : index_expression                                                         /* 359 INDEX_LIST_FIRST */
    | index_list "," index_expression                                          /* 360 INDEX_LIST_NEXT */
    ;

index_expression
    : expression                                                               /* 361 */
    ;

component_reference
    : data_reference "." component_name                                        /* 362 COMPONENT_REFERENCE */
    ;

component_name
    : name                                                                     /* 363 */
    ;

array_expression
    : "[" array_expression_list "]"                                            /* 364 ARRAY_EXPRESSION */
    ;

array_expression_list
    : expression                                                               /* 365 ARRAY_EXPRESSION_LIST_FIRST */
    | array_expression_list "," expression                                     /* 366 ARRAY_EXPRESSION_LIST_NEXT */
    ;

constant_value
    : literal                                                                  /* 367 */
    | sign num_literal                                                         /* 368 SIGNED_NUM_LITERAL */
    | array_value                                                              /* 369 */
    ;

array_value
    : "[" array_value_list "]"                                                 /* 370 ARRAY_VALUE */
    ;

array_value_list
    : constant_value                                                           /* 371 ARRAY_VALUE_LIST_FIRST */
    | array_value_list "," constant_value                                      /* 372 ARRAY_VALUE_LIST_NEXT */
    ;

function_call
    : function_name "(" function_arguments ")"                                 /* 373 FUNCTION_CALL */
    ;

function_name
    : name                                                                     /* 374 FUNCTION_NAME */
    ;

function_arguments
    : empty                                                                    /* 375 FUNCTION_ARGUMENTS_EMPTY */
    | first_function_argument function_argument_tail                           /* 376 FUNCTION_ARGUMENTS */
    ;

function_argument_tail
    : empty                                                                    /* 377 FUNCTION_ARGUMENT_TAIL_EMPTY */
    | function_argument_tail function_argument_tail_item                       /* 378 FUNCTION_ARGUMENT_TAIL_NEXT */
    ;

first_function_argument
    : function_argument                                                        /* 379 */
    | function_optional_argument                                               /* 380 */
    ;

function_argument_tail_item
    : "," function_argument                                                    /* 381 FUNCTION_ARGUMENT_TAIL_REQUIRED */
    | function_optional_argument                                               /* 382 */
    | "," function_optional_argument                                           /* 383 FUNCTION_ARGUMENT_TAIL_COMMA_OPTIONAL */
    ;

function_argument
    : expression                                                               /* 384 FUNCTION_ARGUMENT */
    | function_parameter_name ":=" expression                                  /* 385 FUNCTION_ARGUMENT_NAMED */
    ;

function_optional_argument
    : "\\" function_parameter_name                                             /* 386 FUNCTION_OPTIONAL_ARGUMENT */
    | "\\" function_parameter_name ":=" expression                             /* 387 FUNCTION_OPTIONAL_ARGUMENT_VALUE */
    | "\\" function_parameter_name "?" function_presence_reference             /* 388 FUNCTION_OPTIONAL_ARGUMENT_CONDITIONAL */
    ;

function_parameter_name
    : parameter_reference_name                                                 /* 389 */
    ;

function_presence_reference
    : data_reference                                                           /* 390 */
    ;

procedure_arguments
    : empty                                                                    /* 391 PROCEDURE_ARGUMENTS_EMPTY */
    | first_argument argument_tail                                             /* 392 PROCEDURE_ARGUMENTS */
    ;

argument_tail
    : empty                                                                    /* 393 ARGUMENT_TAIL_EMPTY */
    | argument_tail argument_tail_item                                         /* 394 ARGUMENT_TAIL_NEXT */
    ;

first_argument
    : argument_placeholder                                                     /* 395 */
    | argument                                                                 /* 396 */
    | optional_argument                                                        /* 397 */
    ;

argument_tail_item
    : "," argument_placeholder                                                 /* 398 ARGUMENT_TAIL_PLACEHOLDER */
    | "," argument                                                             /* 399 ARGUMENT_TAIL_REQUIRED */
    | optional_argument                                                        /* 400 */
    | "," optional_argument                                                    /* 401 ARGUMENT_TAIL_COMMA_OPTIONAL */
    ;

argument_placeholder
    : "<arg>"                                                                  /* 402 ARGUMENT_PLACEHOLDER */
    ;

argument
    : general_expression                                                       /* 403 ARGUMENT */
    | argument_name ":=" general_expression                                    /* 404 ARGUMENT_NAMED */
    ;

optional_argument
    : "\\" argument_name                                                       /* 405 OPTIONAL_ARGUMENT */
    | "\\" argument_name ":=" general_expression                               /* 406 OPTIONAL_ARGUMENT_VALUE */
    | "\\" argument_name "?" argument_presence_reference                       /* 407 OPTIONAL_ARGUMENT_CONDITIONAL */
    ;

argument_name
    : id_placeholder                                                           /* 408 ARGUMENT_NAME_PLACEHOLDER */
    | parameter_reference_name                                                 /* 409 */
    ;

argument_presence_reference
    : assignable_reference                                                     /* 410 */
    ;

parameter_reference_name
    : name                                                                     /* 411 PARAMETER_REFERENCE_NAME */
    ;

aggregate_section
    : empty                                                                    /* 412 AGGREGATE_SECTION_EMPTY */
    | "aggdef" aggregate_definitions "endaggdef"                               /* 413 AGGREGATE_SECTION */
    ;

aggregate_definitions
    : empty                                                                    /* 414 AGGREGATE_DEFINITIONS_EMPTY */
    | aggregate_definitions aggregate_definition                               /* 415 AGGREGATE_DEFINITIONS_NEXT */
    ;

aggregate_definition
    : aggregate_reference ":=" array_value ";"                                 /* 416 AGGREGATE_DEFINITION */
    ;

aggregate_reference
    : aggregate                                                                /* 417 AGGREGATE_REFERENCE */
    ;

empty
    : %empty                                                                   /* 418 EMPTY */
    ;

name
    : identifier                                                               /* 419 NAME */
    ;

id_placeholder
    : "<id>"                                                                   /* 420 ID_PLACEHOLDER */
    ;

comment_item
    : comment                                                                  /* 421 COMMENT */
    ;
