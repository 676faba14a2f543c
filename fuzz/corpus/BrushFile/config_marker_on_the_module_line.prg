MODULE m ! Brushtable CFG:
PERS brushdata bd{1}:=[[1,2,3]];
ENDMODULE
